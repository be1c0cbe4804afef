"""A line-by-line connection to the game's automation console (see docs/console.md)."""

import json
import subprocess


class ConsoleError(Exception):
    """The console answered a command with ok=false."""

    def __init__(self, command, message):
        super().__init__(f"{command}: {message}")
        self.command = command
        self.message = message


class Console:
    """Runs `doughfactory --headless --console` and exchanges one JSON answer per command."""

    def __init__(self, argv, stderr_path):
        self._stderr = open(stderr_path, "w", encoding="utf-8")
        self._process = subprocess.Popen(
            argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self._stderr,
            text=True, encoding="utf-8", bufsize=1)
        self.commands = 0
        self.time = 0.0

    def _exchange(self, line):
        """Sends one command and returns the answer's JSON text."""
        self._process.stdin.write(line + "\n")
        self._process.stdin.flush()
        answer_line = self._process.stdout.readline()
        if not answer_line:
            raise ConsoleError(line, f"the game ended (exit {self._process.wait()})")
        return answer_line

    def send(self, line):
        """Sends one command and returns its answer; raises ConsoleError when it is refused."""
        answer = json.loads(self._exchange(line))
        self.commands += 1
        if not answer.get("ok"):
            raise ConsoleError(line, answer.get("error", "?"))
        if "time" in answer:
            self.time = float(answer["time"])
        return answer

    def attempt(self, line):
        """Sends a command whose refusal is an expected answer; returns the answer or None."""
        try:
            return self.send(line)
        except ConsoleError as refused:
            if "the game ended" in refused.message:
                raise
            return None

    def close(self):
        if self._process.poll() is None:
            try:
                self._process.stdin.write("quit\n")
                self._process.stdin.flush()
                self._process.wait(timeout=30)
            except (BrokenPipeError, subprocess.TimeoutExpired):
                self._process.kill()
        self._stderr.close()
        return self._process.returncode

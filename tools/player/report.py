"""What the scripted player measured: level and feature times, idle waits, console errors."""

TARGET_LEVEL = 15
LONG_WAIT = 600.0

FEATURES = ["skills", "mission 1", "booster", "investments", "mission 2", "recycling", "facilities", "shop",
            "supply factories"]


def clock(seconds):
    """Game seconds as h:mm:ss."""
    seconds = int(round(seconds))
    return f"{seconds // 3600}:{seconds // 60 % 60:02d}:{seconds % 60:02d}"


class Report:
    def __init__(self, seed, max_hours):
        self.seed = seed
        self.max_hours = max_hours
        self.levels = {}
        self.features = {}
        self.errors = []
        self.faults = []
        self.unreachables = []
        self.longest_wait = {"seconds": 0.0, "level": None, "from": None}
        self.long_waits = []
        self.purchases = {}
        self.end_time = 0.0
        self.commands = 0
        self.exit_code = None
        self.failure = None

    def level(self, time, level):
        for reached in range(2 if self.levels else 1, level + 1):
            self.levels.setdefault(reached, time)

    def feature(self, time, name):
        self.features.setdefault(name, time)

    def bought(self, kind):
        self.purchases[kind] = self.purchases.get(kind, 0) + 1

    def error(self, time, command, message):
        """A console refusal the player did not expect."""
        self.errors.append({"time": round(time, 1), "command": command, "error": message})

    def fault(self, time, text):
        """A game behaviour that stopped the player from doing what a player would do."""
        if all(f["fault"] != text for f in self.faults):
            self.faults.append({"time": round(time, 1), "fault": text})

    def unreachable(self, time, text):
        """A control the player could not reach, not even by dragging its list."""
        self.unreachables.append({"time": round(time, 1), "control": text})

    def wait(self, start, end, level):
        """A stretch of game time in which nothing the player could buy was affordable."""
        seconds = end - start
        if seconds > LONG_WAIT:
            self.long_waits.append({"from": round(start, 1), "seconds": round(seconds, 1), "level": level})
        if seconds > self.longest_wait["seconds"]:
            self.longest_wait = {"seconds": round(seconds, 1), "level": level, "from": round(start, 1)}

    def fatal(self, time, text):
        self.failure = text
        self.error(time, "", text)

    def finish(self, time, commands, exit_code):
        self.end_time = time
        self.commands = commands
        self.exit_code = exit_code
        if TARGET_LEVEL not in self.levels and not self.failure:
            self.failure = f"level {TARGET_LEVEL} not reached within {self.max_hours:g} game hours"

    def succeeded(self):
        return self.failure is None and self.exit_code == 0

    def data(self):
        return {
            "seed": self.seed,
            "reached": self.succeeded(),
            "failure": self.failure,
            "total_seconds": round(self.levels.get(TARGET_LEVEL, self.end_time), 1),
            "levels": {str(k): round(v, 1) for k, v in sorted(self.levels.items())},
            "features": {k: round(v, 1) for k, v in self.features.items()},
            "features_missing": [f for f in FEATURES if f not in self.features],
            "longest_wait_nothing_affordable": self.longest_wait,
            "waits_over_10_minutes": self.long_waits,
            "purchases": self.purchases,
            "console_errors": self.errors,
            "game_faults": self.faults,
            "unreachable_controls": self.unreachables,
            "commands": self.commands,
            "exit_code": self.exit_code,
        }

    def text(self):
        lines = [f"Dough Factory scripted player, seed {self.seed}"]
        lines.append("Level  game time")
        lines += [f"{level:5d}  {clock(t)}" for level, t in sorted(self.levels.items())]
        lines.append("Feature           opened at")
        for name in FEATURES:
            lines.append(f"{name:17s} {clock(self.features[name]) if name in self.features else 'not opened'}")
        lines.append(f"Total to level {TARGET_LEVEL}: "
                     f"{clock(self.levels[TARGET_LEVEL]) if TARGET_LEVEL in self.levels else 'not reached'}"
                     f" (played {clock(self.end_time)}, {self.commands} console commands)")
        wait = self.longest_wait
        lines.append(f"Longest wait with nothing affordable: {clock(wait['seconds'])}"
                     + (f" at level {wait['level']}, from {clock(wait['from'])}" if wait["level"] else ""))
        lines.append(f"Waits over 10 minutes: {len(self.long_waits)}"
                     + "".join(f"\n  {clock(w['seconds'])} from {clock(w['from'])} at level {w['level']}"
                               for w in self.long_waits))
        lines.append("Purchases: " + ", ".join(f"{k} {v}" for k, v in sorted(self.purchases.items())))
        lines.append(f"Console errors: {len(self.errors)}"
                     + "".join(f"\n  {clock(e['time'])} {e['command']}: {e['error']}" for e in self.errors))
        lines.append(f"Game faults: {len(self.faults)}"
                     + "".join(f"\n  {clock(f['time'])} {f['fault']}" for f in self.faults))
        lines.append(f"Controls out of reach: {len(self.unreachables)}"
                     + "".join(f"\n  {clock(u['time'])} {u['control']}" for u in self.unreachables))
        lines.append("Result: " + ("level 15 reached" if self.succeeded() else f"FAILED: {self.failure}"))
        return "\n".join(lines)

#!/usr/bin/env python3
"""Plays a fresh save of Dough Factory through the automation console up to level 15 and reports the pace.

Usage: tools/player/play.py [--game build/release/doughfactory] [--seed 1] [--max-hours 12] [--json FILE]
See tools/player/README.md.
"""

import argparse
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from console import Console, ConsoleError  # noqa: E402
from player import Player  # noqa: E402
from report import Report  # noqa: E402


def parse_arguments():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join(root, "build/release/doughfactory"))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--save", help="save file to play (default: a new one in a temporary folder)")
    parser.add_argument("--clock", default="2026-12-23 09:00:00")
    parser.add_argument("--max-hours", type=float, default=12.0, help="game hours allowed to reach level 15")
    parser.add_argument("--round", type=float, default=3.0, help="game seconds between two looks at the game")
    parser.add_argument("--json", help="also write the report to this file")
    parser.add_argument("--log", help="keep the game's standard error here (default: next to the save)")
    parser.add_argument("--lang", choices=["ko", "en"], help="the game's language (default: as the game chooses)")
    parser.add_argument("--verbose", action="store_true", help="print every purchase as it happens")
    return parser.parse_args()


def main():
    args = parse_arguments()
    folder = tempfile.mkdtemp(prefix="df-player-")
    save = args.save or os.path.join(folder, "save.db")
    log = args.log or os.path.join(folder, "game.log")
    argv = [args.game, "--headless", "--console", "--seed", str(args.seed), "--save", save, "--clock", args.clock]
    if args.lang:
        argv += ["--lang", args.lang]
    report = Report(args.seed, args.max_hours)
    console = Console(argv, log)
    player = Player(console, report, args.round, args.verbose)
    try:
        player.play(args.max_hours * 3600.0)
    except ConsoleError as failure:
        report.fatal(console.time, str(failure))
    finally:
        exit_code = console.close()
    report.finish(console.time, console.commands, exit_code)
    print(report.text())
    if args.json:
        with open(args.json, "w", encoding="utf-8") as out:
            json.dump(report.data(), out, ensure_ascii=False, indent=2)
    print(f"save: {save}\ngame log: {log}")
    return 0 if report.succeeded() else 1


if __name__ == "__main__":
    sys.exit(main())

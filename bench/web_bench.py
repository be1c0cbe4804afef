#!/usr/bin/env python3
"""The browser build against the native release on the same full-factory save, in one run.

Prints: logic per frame (the console's `step`, which runs the game without drawing) in both builds and
their ratio; the first frame after opening the page on loopback; every byte the page fetched.

Each build runs a warm-up (in the browser, long enough for the engine to swap its quick first compile of
the game for the optimized one), then rounds of `step FRAMES`, the two builds' rounds in turn so that
the machine's other work falls on both alike; each build's fastest round counts, so a round that work
slowed does not. The gold earned over the rounds shows the factory was earning, and the staff seen at
work afterwards how much of it. The full-factory save has its belts upgraded as a player of its level
has them: at first the first two tables of each group work (the first takes every box while it has
room, so the third gets none), and after some minutes of play the sale belt is full and the upper
tables wait with full dough piles; the figure is for that factory, in both builds alike.
`--save FILE` plays a copy of another save instead.

    bench/web_bench.py --web build/web --release build/release --frames 6000 --rounds 20
(build/release needs the targets doughfactory, timeserver and full_save_writer.)
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tools", "player"))
import browser_test  # noqa: E402
from console import Console  # noqa: E402

WARM_UP = 3000
GOLD_TEXT = "Canvas/HUD/TopBar/button_Gold/text_Gold"
TABLES = 15
STAFF_PER_TABLE = 4
STAFF_TIMER = ("Canvas/rect_Ingame/ScrollView_Factory/Content/Factory/ProductTable_{table}/object_ProductStaffParent/"
               "ProductStaff_{staff}/slider_Timer")


def busy_staff(console, samples=5, frames_apart=60):
    """How many of the tables' staff had a product on their timer in any of a few samples."""
    busy = set()
    for _ in range(samples):
        for table in range(1, TABLES + 1):
            for staff in range(1, STAFF_PER_TABLE + 1):
                if console.send("get " + STAFF_TIMER.format(table=table, staff=staff))["active"]:
                    busy.add((table, staff))
        console.send(f"step {frames_apart}")
    return len(busy), len({table for table, _ in busy})


def gold(console):
    return console.send("get " + GOLD_TEXT)["text"]


class Build:
    """One build's console with the way its `step` is timed, in ms."""

    def __init__(self, console, time_step):
        self.console = console
        self.time_step = time_step
        self.best = float("inf")
        self.gold_before = None

    def warm_up(self):
        self.console.send(f"step {WARM_UP}")
        self.gold_before = gold(self.console)

    def round(self, frames):
        self.best = min(self.best, self.time_step(f"step {frames}"))

    def summary(self, frames):
        """The fastest round in ms per frame, and the gold and staff at work after the rounds."""
        staff, tables = busy_staff(self.console)
        return self.best / frames, f"{self.gold_before} -> {gold(self.console)}; staff at work {staff} of " \
            f"{TABLES * STAFF_PER_TABLE}, at {tables} of {TABLES} tables"


def native_build(game, save, server_url, folder):
    console = Console([game, "--headless", "--console", "--seed", "1", "--save", save, "--clock", browser_test.CLOCK,
                       "--time-service", server_url], os.path.join(folder, "native.log"))
    browser_test.open_the_factory(console)

    def time_step(line):
        start = time.perf_counter()
        console.send(line)
        return 1000 * (time.perf_counter() - start)

    return Build(console, time_step)


def open_browser_build(driver, save, server_url):
    """The page with `save` imported; answers the build, the first frame in ms and the bytes fetched."""
    browser_test.load_factory(driver, server_url + "/")
    first_frame = driver.execute_script("return window.doughfactory.firstFrameMs")
    fetched = driver.execute_script(
        "return performance.getEntries().filter(e => 'transferSize' in e)"
        ".reduce((sum, e) => sum + (e.transferSize || e.encodedBodySize || 0), 0)")
    driver.find_element("id", "import-file").send_keys(save)
    chosen = browser_test.wait_for("the chosen file",
                                   lambda: driver.execute_script("return window.doughfactory.chosenImport"))
    web = browser_test.BrowserConsole(driver)
    web.send("save-import " + chosen + " force")
    browser_test.open_the_factory(web)
    # Cross-origin isolated (the page needs it for its threads), performance.now() counts in 5 µs steps.
    assert driver.execute_script("return crossOriginIsolated"), "the page is not cross-origin isolated"

    def time_step(line):
        return driver.execute_script(
            "const t = performance.now(); window.doughfactory.console(arguments[0]); return performance.now() - t;",
            line)

    return Build(web, time_step), first_frame, fetched


def compare(game, save, frames, rounds, server_url, folder):
    """Both builds warmed up on the same save, then their rounds taken in turn, so that what else the
    machine does falls on both alike; answers both summaries, the first frame and the bytes fetched."""
    native = native_build(game, save, server_url, folder)
    downloads = os.path.join(folder, "downloads")
    os.makedirs(downloads, exist_ok=True)
    driver = None
    try:
        native.warm_up()
        # The browser takes the same save as a player moves it: an export (a rollback-journal copy).
        exported = native.console.send("save-export " + os.path.join(folder, "full-export.db"))["file"]
        driver, _ = browser_test.open_browser(downloads)
        browser, first_frame, fetched = open_browser_build(driver, exported, server_url)
        browser.warm_up()
        for _ in range(rounds):
            native.round(frames)
            browser.round(frames)
        return native.summary(frames), browser.summary(frames), first_frame, fetched
    finally:
        if driver:
            driver.quit()
        native.console.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", default="build/web")
    parser.add_argument("--release", default="build/release")
    parser.add_argument("--frames", type=int, default=6000)
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--save", help="a copy of this save is played instead of a new full-factory one")
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="df-web-bench-")
    if args.save:
        save = os.path.join(folder, "save.db")
        shutil.copyfile(args.save, save)
    else:
        save = subprocess.run([os.path.join(args.release, "bench", "full_save_writer"), folder], check=True,
                              capture_output=True, text=True).stdout.strip()
    server = browser_test.TimeServer(os.path.join(args.release, "tools", "timeserver", "timeserver"), args.web)
    try:
        (native, native_gold), (browser, browser_gold), first_frame, fetched = compare(
            os.path.join(args.release, "doughfactory"), save, args.frames, args.rounds, server.url, folder)
    finally:
        server.stop()
    print(f"logic per frame, full factory: native {native:.4f} ms, browser {browser:.4f} ms, "
          f"ratio {browser / native:.2f} (fastest of {args.rounds} rounds of {args.frames} frames)")
    print(f"gold over the rounds: native {native_gold}")
    print(f"                      browser {browser_gold}")
    print(f"first frame after opening the page: {first_frame:.0f} ms")
    print(f"fetched by the page: {fetched / 1e6:.2f} MB")


if __name__ == "__main__":
    main()

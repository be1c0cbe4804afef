#!/usr/bin/env python3
"""The browser build played in headless Chromium, against the desktop build on the same save.

A save played past the opening on the desktop is imported in the browser; there a minute of play runs
through window.doughfactory.console, a table is bought, IndexedDB's copy is the game's file with no
journal beside it, a file written and not synced is never copied, the page is reloaded and the table and
the gold are still there; the page's screenshot is checked for the factory; the browser's export imports
in the desktop game; a file that is no save and console lines out of range are refused with the game
going on. Exits 77 (a skip for ctest) only when the web build has not been made.
"""

import argparse
import functools
import http.server
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "player"))
from console import Console  # noqa: E402
from player import Player  # noqa: E402
from report import Report  # noqa: E402

SKIP = 77
CLOCK = "2027-01-01 09:00:00"
FACTORY = "Canvas/rect_Ingame/ScrollView_Factory/Content/Factory"
GOLD_TEXT = "Canvas/HUD/TopBar/button_Gold/text_Gold"
# Only a guard against a hung browser or server: every wait below ends on its event.


def check_without_isolation(driver, web):
    """Served without the cross-origin isolation headers, the page cannot have threads: it says so."""
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=web)
    plain = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=plain.serve_forever, daemon=True).start()
    try:
        driver.get(f"http://127.0.0.1:{plain.server_address[1]}/")
        page_promise(driver, "window.doughfactory.started")
        text = driver.execute_script("return document.getElementById('problem').textContent")
        assert "SharedArrayBuffer" in text and "Chrome" in text, text
    finally:
        plain.shutdown()


def parse_arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", required=True, help="the web build's folder (build/web)")
    parser.add_argument("--timeserver", required=True)
    parser.add_argument("--game", required=True, help="the desktop game")
    parser.add_argument("--screenshot", help="where to keep the page's screenshot")
    return parser.parse_args()


class TimeServer:
    def __init__(self, program, web_root):
        self.process = subprocess.Popen([program, "--port", "0", "--clock", CLOCK, "--web-root", web_root],
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if not line.startswith("listening on "):
            raise RuntimeError(f"the time server did not start: {line!r}")
        self.url = "http://127.0.0.1:" + line.split()[-1]

    def stop(self):
        self.process.terminate()
        self.process.wait()


class BrowserConsole(Console):
    """The desktop's Console, its lines exchanged through the page's window.doughfactory.console."""

    # No process of its own: the page runs the game.
    def __init__(self, driver):
        self.driver = driver
        self.commands = 0
        self.time = 0.0

    def _exchange(self, line):
        if os.environ.get("DF_TRACE"):
            print("browser:", line, flush=True)
        return self.driver.execute_script("return window.doughfactory.console(arguments[0])", line)


def page_promise(driver, expression, *args):
    """Waits for a promise of the page to settle, so the test waits on the page's event itself."""
    return driver.execute_async_script(
        f"Promise.resolve({expression}).then(arguments[arguments.length - 1])", *args)


def wait_for_download(path):
    """The browser writes a download under another name and renames it when whole: waits for the name."""
    while not os.path.isfile(path):
        time.sleep(0.05)


def open_browser(downloads):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    browser = os.environ.get("DF_CHROMIUM") or shutil.which("chromium") or "/usr/bin/chromium"
    options.binary_location = browser
    profile = tempfile.mkdtemp(prefix="df-chromium-")
    for flag in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--window-size=540,960", "--user-data-dir=" + profile):
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                              "download.prompt_for_download": False})
    driver_path = os.environ.get("DF_CHROMEDRIVER") or shutil.which("chromedriver") or "/usr/bin/chromedriver"
    driver = webdriver.Chrome(service=Service(driver_path), options=options)
    driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    # A script waiting on the page never times out: the test waits on events, and ctest's timeout
    # catches a hang.
    driver.execute("setTimeouts", {"script": None})
    return driver, profile


def load_factory(driver, url):
    driver.get(url)
    page_promise(driver, "window.doughfactory.started")
    problem = driver.execute_script("return document.getElementById('problem').hidden")
    assert problem, "the page shows a problem: " + driver.execute_script(
        "return document.getElementById('problem').textContent")


def check_page_words(driver):
    """The page around the game speaks the browser's language, as the game does at its first start."""
    language, label, title = driver.execute_script(
        "return [navigator.languages[0] || navigator.language, "
        "document.getElementById('import-label').textContent, document.title]")
    hangul = any("\uac00" <= c <= "\ud7a3" for c in label + title)
    english = language.lower().startswith("en")
    assert hangul != english, f"the page reads {title!r} / {label!r} in a browser set to {language}"


def open_the_factory(console):
    """Runs frames until the start-up cover is gone (it waits for the time service's answer)."""
    for _ in range(60):
        if not console.send("get Canvas/object_Intro")["active"]:
            return
        console.send("step 30")
    raise AssertionError("the start-up cover is still up after 30 game seconds")


def saved_value(console, key):
    return console.send("save " + key)["value"]


def png_pixels(data):
    """The RGBA rows of an 8-bit RGB(A) PNG, as Chromium writes its screenshots."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    position, idat, width, height, channels = 8, b"", 0, 0, 0
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "unexpected PNG format"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def check_screenshot(png, keep):
    if keep:
        with open(keep, "wb") as out:
            out.write(png)
    width, height, channels, rows = png_pixels(png)
    colours = set()
    for row in rows[::8]:
        for x in range(0, width * channels, channels * 8):
            colours.add(row[x:x + 3])
    # The factory floor, the HUD and the staff: a blank or one-colour page has a handful at most.
    assert len(colours) > 200, f"the page looks blank: {len(colours)} colours in a {width}x{height} screenshot"


# The save folder's copy in IndexedDB, as the page's file system keeps it there: path -> bytes.
READ_COPY = """
const done = arguments[arguments.length - 1];
const opened = indexedDB.open('/save');
opened.onerror = () => done({error: String(opened.error)});
opened.onsuccess = () => {
  const files = {};
  const cursor = opened.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').openCursor();
  cursor.onsuccess = () => {
    const entry = cursor.result;
    if (!entry) { opened.result.close(); done({files}); return; }
    if (entry.value.contents) files[entry.key] = Array.from(entry.value.contents);
    entry.continue();
  };
};
"""


def indexeddb_copy(driver):
    answer = driver.execute_async_script(READ_COPY)
    assert "files" in answer, answer
    return {path: bytes(data) for path, data in answer["files"].items()}


def saved(driver):
    return driver.execute_async_script("window.doughfactory.saved().then(arguments[arguments.length - 1])")


def check_copy_is_whole(driver):
    """Once saved, IndexedDB holds the save as the game has it, with no journal that a start would replay."""
    assert saved(driver), "the save was not copied to IndexedDB"
    copy = indexeddb_copy(driver)
    live = bytes(driver.execute_script("return Array.from(FS.readFile('/save/save.db'))"))
    assert copy.get("/save/save.db") == live, "IndexedDB's copy of the save differs from the game's file"
    journals = [path for path in copy if path.endswith(("-journal", "-wal", "-shm"))]
    assert not journals, f"IndexedDB holds journals beside the save: {journals}"


def check_half_written_file_is_held_back(driver):
    """A file of the save folder written and not yet synced, as a commit cut off between its writes
    leaves one, is never copied, and nothing else is copied meanwhile; once synced, it is."""
    before = indexeddb_copy(driver)
    driver.execute_script("window.halfWritten = FS.open('/save/half-written', 'w');"
                          "FS.write(window.halfWritten, new Uint8Array([1, 2, 3]), 0, 3);")
    assert not saved(driver), "the page reported a file written and not synced as saved"
    assert indexeddb_copy(driver) == before, "IndexedDB's copy changed while a file was not synced"
    driver.execute_script("window.halfWritten.stream_ops.fsync(window.halfWritten); FS.close(window.halfWritten);")
    assert saved(driver), "the synced file was not copied"
    assert indexeddb_copy(driver).get("/save/half-written") == bytes([1, 2, 3])
    driver.execute_script("FS.unlink('/save/half-written')")
    assert saved(driver) and "/save/half-written" not in indexeddb_copy(driver)


def play_past_the_opening(game, server_url, folder):
    """The desktop game, played by the scripted player past the opening story and the first lesson."""
    save = os.path.join(folder, "desktop.db")
    console = Console([game, "--headless", "--console", "--seed", "1", "--save", save, "--clock", CLOCK,
                       "--time-service", server_url], os.path.join(folder, "desktop.log"))
    player = Player(console, Report(1, 1), 3, False)
    while not player.started:
        player.play(console.time + 30)
    exported = console.send("save-export " + os.path.join(folder, "from-desktop.db"))["file"]
    gold = saved_value(console, "USER_DATA_GOLD")
    console.close()
    return exported, gold


def desktop_reads(game, server_url, folder, imported):
    """Gold and the second table's state after the desktop game imports `imported`."""
    console = Console([game, "--headless", "--console", "--seed", "2", "--save", os.path.join(folder, "back.db"),
                       "--clock", CLOCK, "--time-service", server_url], os.path.join(folder, "back.log"))
    try:
        console.send("step 2")
        console.send("save-import " + imported + " force")
        return saved_value(console, "USER_DATA_GOLD"), table_bought(console, 2)
    finally:
        console.close()


def table_bought(console, number):
    active = console.send(f"get {FACTORY}/ProductTable_{number}/object_Active")["active"]
    waiting = console.attempt(f"get {FACTORY}/ProductTable_{number}/object_Purchase/button_Purchase_Gold")
    return active and not (waiting and waiting["active"])


def gold_shown(console):
    return int(console.send("get " + GOLD_TEXT)["text"].replace(",", ""))


def check_outside_input(driver, web, folder):
    """A file that is no save, chosen for import, and console lines the standard library could throw on
    (numbers out of range, names no file system takes) are answered with errors, and the game goes on:
    the browser build cannot catch a C++ exception, so a throw would have ended it."""
    notes = os.path.join(folder, "notes.db")
    with open(notes, "w") as file:
        file.write("not a save, just words")
    before = driver.execute_script("return window.doughfactory.chosenImport")
    driver.find_element("id", "import-file").send_keys(notes)
    chosen = page_promise(driver, "window.doughfactory.chosenAfter(arguments[0])", before)
    too_long = "/" + "n" * 5000 + ".db"
    for line in ("save-import " + chosen + " force", "save-import " + too_long, "save-export " + too_long,
                 "step 1e999", "step 99999999999999999999", "clock +1e999", "screenshot /shot.png 99999999999x1"):
        assert web.attempt(line) is None, f"{line[:60]} was not refused"
    assert web.send("step 1")["frames"] == 1, "the game did not go on after the refusals"


def main():
    args = parse_arguments()
    if not os.path.isfile(os.path.join(args.web, "index.html")):
        print(f"skipped: no web build in {args.web} (scripts/web.sh makes it)")
        return SKIP
    folder = tempfile.mkdtemp(prefix="df-browser-test-")
    downloads = os.path.join(folder, "downloads")
    os.makedirs(downloads)
    server = TimeServer(args.timeserver, args.web)
    driver = profile = None
    try:
        from_desktop, desktop_gold = play_past_the_opening(args.game, server.url, folder)

        driver, profile = open_browser(downloads)
        load_factory(driver, server.url + "/")
        check_page_words(driver)
        web = BrowserConsole(driver)
        # The desktop's save, chosen as a player chooses a file, replaces the browser's new game.
        driver.find_element("id", "import-file").send_keys(from_desktop)
        chosen = page_promise(driver, "window.doughfactory.chosenAfter(null)")
        web.send("save-import " + chosen + " force")
        assert saved_value(web, "USER_DATA_GOLD") == desktop_gold, "the desktop's save did not move to the browser"

        # A minute of play by the scripted player, then on until it has bought the next table, which it
        # does as soon as the gold is there (within a game hour).
        open_the_factory(web)
        player = Player(web, Report(1, 1), 3, False)
        player.started = True
        player.play(web.time + 60)
        assert web.time >= 60
        while not table_bought(web, 2) and web.time < 3600:
            player.play(web.time + 60)
        assert table_bought(web, 2), "the table was not bought"
        gold_before = saved_value(web, "USER_DATA_GOLD")
        check_copy_is_whole(driver)
        check_half_written_file_is_held_back(driver)

        driver.refresh()
        load_factory(driver, server.url + "/")
        open_the_factory(web)
        assert table_bought(web, 2), "the bought table is gone after a reload"
        gold_after = saved_value(web, "USER_DATA_GOLD")
        # The reload may pay out what the factory made meanwhile, never less.
        assert gold_after >= gold_before, f"gold {gold_before} before the reload, {gold_after} after"
        assert gold_shown(web) == gold_after
        check_screenshot(driver.get_screenshot_as_png(), args.screenshot)

        # The browser's export, downloaded as a player gets it, imports in the desktop game.
        exported = web.send("save-export")["file"]
        download = os.path.join(downloads, os.path.basename(exported))
        wait_for_download(download)
        browser_gold = saved_value(web, "USER_DATA_GOLD")
        gold, bought = desktop_reads(args.game, server.url, folder, download)
        assert bought, "the desktop game does not find the table bought in the browser"
        assert gold == browser_gold, f"the browser exported {browser_gold} gold, the desktop read {gold}"
        check_outside_input(driver, web, folder)
        check_without_isolation(driver, args.web)
        print("the browser played, kept and exported the save")
        return 0
    finally:
        if driver:
            driver.quit()
        server.stop()
        shutil.rmtree(folder, ignore_errors=True)
        if profile:
            shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

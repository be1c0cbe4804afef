"""The scripted player's decisions: what a sensible new player taps, one look at the game at a time."""

import re

from console import ConsoleError
from scene import DIALOGUE, FACTORY, FLOOR, HUD, LEVEL_UP, NEW_PRODUCT, QUESTION, TUTORIAL, Scene, number

UPGRADE = "Canvas/TableUpgradeLayer/object_TableUpgrade"
UPGRADE_BOX = UPGRADE + "/Panel/Content/scroll_UpgradeBox/Content/UpgradeBox_{}/object_Slot/button_Upgrade"
PURCHASE = "Canvas/TablePurchaseLayer/object_TablePurchase"
SUPPLY = "Canvas/SupplyLayer/object_SupplyPopup"
SUPPLY_CONFIRM = "Canvas/SupplyLayer/object_PurchasePopup/Panel/Content/button_PurchaseConfirm"
PRODUCT = "Canvas/ProductLayer/object_ProductPopup"
PRODUCT_ROWS = PRODUCT + "/Panel/Content/scroll_Products/Content"
INFRA = "Canvas/InfraLayer/object_InfraPopup"
INFRA_CONFIRM = "Canvas/InfraLayer/object_UpgradePopup/Panel/Content/button_UpgradeConfirm"
MISSION = "Canvas/MissionLayer/object_MissionPopup"
BOOST = "Canvas/BoostLayer/object_BoostPopup"
SKILLS = "Canvas/PropertyLayer/object_PropertyPopup"
FUND = "Canvas/FundLayer/object_FundPopup"
CONTRACT = "Canvas/FundLayer/object_Contract"
RECEIPT = "Canvas/FundLayer/object_Receipt"
RECYCLE = "Canvas/RecycleLayer/object_RecyclePopup"
CHANGE = "Canvas/RecycleLayer/object_ChangePopup"
TABS = HUD + "/TabBar/button_Tab_{}"
VIDEO = "AdOverlay"

# Every popup the player may find open (a lesson can leave one open): closed before a round.
POPUPS = [UPGRADE, PURCHASE, "Canvas/SupplyLayer/object_PurchasePopup", SUPPLY, PRODUCT,
          "Canvas/InfraLayer/object_UpgradePopup", INFRA, MISSION, BOOST, SKILLS, CONTRACT, FUND, CHANGE, RECYCLE,
          "Canvas/ShopLayer/object_ShopPopup", "Canvas/StoryLayer/object_StoryPopup",
          "Canvas/SettingLayer/object_SettingPopup", "Canvas/SupplyFactoryLayer/object_FactoryPopup"]

# The controls a tutorial step can open its hole over, in the order they are tried.
HOLE_TARGETS = [
    FACTORY + "/ProductTable_1/object_Active/button_Upgrade",
    UPGRADE_BOX.format(1),
    HUD + "/TopBar/LevelBadge",
    HUD + "/button_Recycle",
    HUD + "/button_Fund",
    TABS.format("Infra"),
    HUD + "/button_SupplyFactory",
]

# Skills in the order a new player wants them: tap experience, sale price, booster time, mission gold.
SKILL_ORDER = [6, 1, 5, 2, 4, 3]
# The upgrade lines of a table; the lower ones lie below the list's window and are dragged up to be tapped.
TABLE_LINES = range(1, 9)
# Tables come in groups of three, each opened by its supply material.
TABLES_PER_GROUP = 3
# How far (layout units) a list is dragged to bring its lower or upper rows into its window.
DRAG_STEP = 360

# How long (game seconds) a price list stays trusted before the player looks again.
PRICE_LIFETIME = 180.0
# Once the next table costs no more than this many times the gold held, only small purchases are made.
SAVING_RATIO = 2.5
SMALL_SHARE = 0.1
# A stake is made when it is no more than this share of the gold held.
STAKE_SHARE = 0.1
# A tutorial step that neither shows next nor opens a hole for this long is stuck.
TUTORIAL_PATIENCE = 90.0
# Game seconds played on after level 15.
AFTER_TARGET = 150.0

FEATURE_BUTTONS = {
    "mission 1": HUD + "/object_MissionButton_1",
    "mission 2": HUD + "/object_MissionButton_2",
    "booster": HUD + "/object_BoostButton",
    "investments": HUD + "/button_Fund",
    "recycling": HUD + "/button_Recycle",
    "facilities": TABS.format("Infra"),
    "shop": TABS.format("Shop"),
}


class Player:
    def __init__(self, console, report, round_seconds, verbose):
        self.console = console
        self.report = report
        self.round_seconds = round_seconds
        self.verbose = verbose
        self.scene = None
        self.gold = 0
        self.level = 1
        # group -> {"read": time, "items": {key: price}}
        self.prices = {}
        self.idle_since = None
        self.next_look = {}
        self.tutorial_waiting_since = None
        self.last_refusal = ""
        self.started = False
        # Controls the console cannot reach (below a list's window): never offered again.
        self.unreachable = set()
        # Since when the next table's purchase button has stood under something over the floor.
        self.covered_since = None

    # --- console helpers -------------------------------------------------------------------------

    @property
    def now(self):
        return self.console.time

    def send(self, command):
        """A command that must work: a refusal is reported as an error (and the answer is None)."""
        try:
            return self.console.send(command)
        except ConsoleError as refused:
            if "the game ended" in refused.message:
                raise
            self.report.error(self.now, command, refused.message)
            return None

    def tap(self, path):
        return self.send("tap " + path) is not None

    def try_tap(self, path):
        try:
            self.console.send("tap " + path)
            return True
        except ConsoleError as refused:
            if "the game ended" in refused.message:
                raise
            self.last_refusal = refused.message
            if self.verbose and TUTORIAL not in self.scene and "Bubble" not in path:
                print(f"{self.now:8.1f}s  refused: {refused.message}", flush=True)
            return False

    def tap_row(self, path):
        """Taps a control in a scrolling list, dragging the list up (then down) when the row lies outside its window."""
        if self.try_tap(path):
            return True
        scroll = re.match(r"(.*/(?:scroll|object)_\w+)/Content/", path)
        if not scroll or self.last_refusal.startswith("not shown"):
            return False
        # The lowest rows of a list need two drags up; a row above the window comes back with one long drag down.
        for dy in (DRAG_STEP, DRAG_STEP, -3 * DRAG_STEP):
            if self.send(f"drag {scroll.group(1)} 0 {dy}") is not None and self.try_tap(path):
                return True
        return False

    def tap_floor(self, path):
        """Taps a control on the factory floor, dragging the floor to bring it out from under the HUD's button
        row (the floor ends above it) or back from above the window."""
        if self.try_tap(path):
            return True
        if not self.last_refusal.startswith(f"'{path}' is covered by 'Canvas/HUD") and \
                "nothing to tap" not in self.last_refusal:
            return False
        for dy in (DRAG_STEP, DRAG_STEP, DRAG_STEP, -4 * DRAG_STEP):
            if self.send(f"drag {FLOOR} 0 {dy}") is not None and self.try_tap(path):
                return True
        return False

    def advance(self, seconds):
        self.console.send(f"advance {seconds:g}")

    def text(self, path):
        answer = self.console.attempt("get " + path)
        return answer.get("text") if answer and answer.get("active") else None

    def shown(self, path):
        answer = self.console.attempt("get " + path)
        return bool(answer and answer.get("active"))

    def look(self):
        self.scene = Scene(self.console.send("tree")["tree"])
        gold = number(self.text(HUD + "/TopBar/button_Gold/text_Gold"))
        level = number(self.text(HUD + "/TopBar/LevelBadge/text_Level"))
        self.gold = gold if gold is not None else self.gold
        if level is not None and level != self.level or not self.report.levels:
            self.level = level or self.level
            self.report.level(self.now, self.level)
            self.forget_prices()
        self.note_features()

    def note_features(self):
        for name, path in FEATURE_BUTTONS.items():
            if path in self.scene:
                self.report.feature(self.now, name)
        if self.level >= 2:
            self.report.feature(self.now, "skills")
        if self.scene.matching(re.escape(HUD) + r"/button_\w*Factory\w*"):
            self.report.feature(self.now, "supply factories")

    def due(self, name, every):
        """True once every `every` game seconds for one kind of chore."""
        if self.now < self.next_look.get(name, 0.0):
            return False
        self.next_look[name] = self.now + every
        return True

    def bought(self, kind, price):
        # A purchase shows it was affordable: any wait ends here.
        self.close_waits()
        self.report.bought(kind)
        if self.verbose:
            print(f"{self.now:8.1f}s  Lv.{self.level}  gold {self.gold:,}  bought {kind} for {price:,}", flush=True)

    # --- the loop --------------------------------------------------------------------------------

    def play(self, limit):
        self.advance(1)
        end = limit
        while self.now < end:
            if 15 in self.report.levels and end == limit:
                # Level 15 starts a lesson of its own: play on long enough to meet it.
                end = min(limit, self.now + AFTER_TARGET)
            self.look()
            if self.interrupted():
                continue
            # A new player meets the opening story and the first lesson before touching anything.
            if not self.started:
                self.started = self.console.attempt("save USER_DATA_TUTORIAL_1") is not None
                self.advance(0.5)
                continue
            self.play_round()
            self.advance(self.round_seconds)
        self.look()
        self.close_waits()

    def interrupted(self):
        """Handles whatever stands over the factory; True when it did something."""
        for handler in (self.handle_video, self.handle_question, self.handle_dialogue, self.handle_tutorial,
                        self.handle_level_up, self.handle_new_product):
            if handler():
                return True
        self.tutorial_waiting_since = None
        return False

    def handle_video(self):
        if VIDEO not in self.scene:
            return False
        self.watch_video()
        return True

    def watch_video(self):
        if self.console.attempt("video finish") is None:
            self.advance(0.5)
        self.send("video close")

    def handle_question(self):
        if QUESTION not in self.scene:
            return False
        message = self.text(QUESTION + "/Panel/text_Message") or ""
        self.report.fault(self.now, f"unexpected question popup: {message!r}")
        self.tap(QUESTION + "/Panel/object_CancelButton")
        return True

    def handle_dialogue(self):
        if DIALOGUE not in self.scene:
            return False
        buttons = self.scene.matching(re.escape(DIALOGUE) + r"/DialogueItem_\d/object_DialogueBox/object_NextButton_(Back|Dough)")
        if not buttons or not self.try_tap(buttons[-1]):
            self.advance(0.5)
        else:
            self.advance(0.6)
        return True

    def handle_tutorial(self):
        if TUTORIAL not in self.scene:
            return False
        if self.tutorial_waiting_since is None:
            self.tutorial_waiting_since = self.now
        if TUTORIAL + "/object_Ment/object_Next" in self.scene:
            self.tap(TUTORIAL + "/object_Ment/object_Next")
            self.tutorial_waiting_since = None
        elif any(p in self.scene and self.try_tap(p) for p in HOLE_TARGETS):
            self.tutorial_waiting_since = None
        elif self.now - self.tutorial_waiting_since > TUTORIAL_PATIENCE:
            ment = self.text(TUTORIAL + "/object_Ment/text_Ment")
            self.report.fault(self.now, f"tutorial stuck (no next button, no reachable hole) at {ment!r}; skipped")
            self.tap(TUTORIAL + "/button_Skip")
        self.advance(0.5)
        return True

    def handle_level_up(self):
        if LEVEL_UP not in self.scene:
            return False
        if not self.tap(LEVEL_UP + "/Panel/button_Close"):
            self.advance(0.5)
        return True

    def handle_new_product(self):
        if NEW_PRODUCT not in self.scene:
            return False
        found = self.scene.matching(re.escape(NEW_PRODUCT) + r"/.*button_CloseNewPopup")
        if found:
            self.tap(found[0])
        else:
            self.advance(0.5)
        return True

    # --- one round of play -----------------------------------------------------------------------

    def play_round(self):
        self.close_popups()
        self.collect_bubbles()
        self.missions()
        self.booster()
        self.skills()
        self.investments()
        self.recycling()
        self.spend()
        self.track_waits()

    def close_popups(self):
        for popup in POPUPS:
            if popup in self.scene:
                self.tap(popup + "/Panel/button_Close")

    def collect_bubbles(self):
        for bubble in self.scene.bubbles():
            self.try_tap(bubble)

    # --- spending gold ---------------------------------------------------------------------------

    def groups(self):
        groups = [("table", self.read_table)]
        groups += [(f"line {t}", lambda t=t: self.read_lines(t)) for t in self.scene.tables()]
        groups += [("dough", self.read_doughs), ("supply", self.read_supplies), ("infra", self.read_infra)]
        return groups

    def forget_prices(self, group=None):
        if group is None:
            self.prices.clear()
        else:
            self.prices.pop(group, None)

    def stale(self, group):
        entry = self.prices.get(group)
        return entry is None or self.now - entry["read"] > PRICE_LIFETIME

    def cheapest(self, group):
        items = self.prices.get(group, {}).get("items", {})
        return min(items.values()) if items else None

    def budget(self):
        table = self.cheapest("table")
        if table is not None and table <= self.gold * SAVING_RATIO:
            return min(self.gold, table * SMALL_SHARE)
        return self.gold

    def spend(self):
        for group, reader in self.groups():
            if self.stale(group):
                reader()
        self.buy_table()
        for group, _ in self.groups():
            low = self.cheapest(group)
            if group != "table" and low is not None and low <= self.budget():
                self.buy_in(group)

    def remember(self, group, items):
        items = {k: p for k, p in items.items() if (group, k) not in self.unreachable}
        self.prices[group] = {"read": self.now, "items": items}

    def open_tab(self, tab, popup):
        if popup in self.scene or self.shown(popup):
            return True
        return self.try_tap(TABS.format(tab)) and self.shown(popup)

    def close(self, popup):
        if self.shown(popup):
            self.tap(popup + "/Panel/button_Close")

    # The next table for sale.
    def next_table(self):
        found = self.scene.matching(re.escape(FACTORY) + r"/ProductTable_(\d+)/object_Purchase/button_Purchase_Gold")
        # A table whose group is still locked (its material not bought yet) is not for sale.
        found = [p for p in found if f"{FACTORY}/object_TableGroupLock_{self.group_of(p)}" not in self.scene]
        return min(found, key=lambda p: int(re.search(r"ProductTable_(\d+)", p).group(1))) if found else None

    @staticmethod
    def group_of(path):
        return (int(re.search(r"ProductTable_(\d+)", path).group(1)) - 1) // TABLES_PER_GROUP + 1

    def read_table(self):
        button = self.next_table()
        price = number(self.text(button + "/text_Purchase_Gold")) if button else None
        self.remember("table", {button: price} if price else {})

    def buy_table(self):
        items = self.prices.get("table", {}).get("items", {})
        for button, price in items.items():
            if price > self.gold:
                return
            if not self.tap_floor(button):
                self.table_refused(self.last_refusal)
                return
            self.covered_since = None
            if self.tap(PURCHASE + "/Panel/Content/button_Purchase"):
                self.bought("table", price)
                self.gold -= price
            self.close(PURCHASE)
            self.advance(0.5)
            self.look()
            self.forget_prices()

    def table_refused(self, refusal):
        """A purchase button under a popup's dimmer or a lesson's panel waits for it to close (the next rounds
        handle it); one that stays covered, or is refused for another reason, is a fault."""
        cover = re.search(r"is covered by '([^']*)'", refusal)
        if cover and not cover.group(1).startswith(HUD):
            if self.covered_since is None:
                self.covered_since = self.now
            if self.now - self.covered_since <= TUTORIAL_PATIENCE:
                return
        self.covered_since = None
        self.report.fault(self.now, f"the next table's purchase button cannot be tapped: {refusal}")

    def read_lines(self, table, keep_open=False):
        if not self.shown(UPGRADE) and not self.tap_floor(f"{FACTORY}/ProductTable_{table}/object_Active/button_Upgrade"):
            return
        items = {}
        for line in TABLE_LINES:
            price = number(self.text(UPGRADE_BOX.format(line) + "/text_Price"))
            if price is not None:
                items[line] = price
        self.remember(f"line {table}", items)
        if not keep_open:
            self.close(UPGRADE)

    def read_doughs(self, keep_open=False):
        if not self.open_tab("Product", PRODUCT):
            return
        self.look()
        items = {}
        for row in self.scene.matching(re.escape(PRODUCT_ROWS) + r"/object_ProductGroup_\d+/ProductItem_\d+/object_Upgrade/button_Upgrade"):
            price = number(self.text(row + "/text_Price"))
            if price is not None:
                items[row] = price
        self.remember("dough", items)
        if not keep_open:
            self.close(PRODUCT)

    def read_supplies(self, keep_open=False):
        if not self.open_tab("Supply", SUPPLY):
            return
        self.look()
        items = {}
        for row in self.scene.matching(re.escape(SUPPLY) + r"/Panel/Content/SupplyItem_\d+/object_Purchase/button_Purchase"):
            price = number(self.text(row + "/text_Cost"))
            if price is not None:
                items[row] = price
        self.remember("supply", items)
        if not keep_open:
            self.close(SUPPLY)

    def read_infra(self, keep_open=False):
        if not self.open_tab("Infra", INFRA):
            return
        self.look()
        tab = INFRA + "/Panel/Content/object_Tabs/button_Tab_1"
        if INFRA + "/Panel/Content/object_Tab_1" not in self.scene and tab in self.scene:
            self.tap(tab)
            self.look()
        items = {}
        for row in self.scene.matching(re.escape(INFRA) + r"/Panel/Content/object_Tab_1/InfraItem_\d+/button_Ugrade_Gold"):
            price = number(self.text(row + "/text_Amount"))
            if price is not None:
                items[row] = price
        self.remember("infra", items)
        if not keep_open:
            self.close(INFRA)

    def buy_in(self, group):
        """Opens a group's popup and buys its cheapest affordable item until nothing fits the budget."""
        popup, reader, buy = self.group_actions(group)
        reader(keep_open=True)
        while True:
            items = self.prices.get(group, {}).get("items", {})
            if not items:
                break
            key, price = min(items.items(), key=lambda kv: kv[1])
            if price > self.budget():
                break
            if not buy(key):
                self.give_up(group, key)
                continue
            self.bought(group.split()[0], price)
            self.advance(0.1)
            self.look()
            reader(keep_open=True)
        self.close(popup)
        self.look()

    def give_up(self, group, key):
        """A control the player could not tap even after dragging its list."""
        self.prices[group]["items"].pop(key, None)
        if self.last_refusal.startswith("not shown"):
            return  # at its maximum: the price was read before the last purchase
        self.unreachable.add((group, key))
        self.report.unreachable(self.now, f"{group} {key}: {self.last_refusal}")

    def group_actions(self, group):
        if group.startswith("line "):
            table = int(group.split()[1])
            return UPGRADE, lambda keep_open: self.read_lines(table, keep_open), \
                lambda line: self.tap_row(UPGRADE_BOX.format(line))
        return {
            "dough": (PRODUCT, self.read_doughs, self.tap_row),
            "supply": (SUPPLY, self.read_supplies, lambda row: self.try_tap(row) and self.try_tap(SUPPLY_CONFIRM)),
            "infra": (INFRA, self.read_infra, lambda row: self.try_tap(row) and self.try_tap(INFRA_CONFIRM)),
        }[group]

    def track_waits(self):
        prices = [p for entry in self.prices.values() for p in entry["items"].values()]
        affordable = any(p <= self.gold for p in prices)
        if affordable:
            self.close_waits()
        elif self.idle_since is None:
            self.idle_since = self.now

    def close_waits(self):
        if self.idle_since is not None:
            self.report.wait(self.idle_since, self.now, self.level)
            self.idle_since = None

    # --- features --------------------------------------------------------------------------------

    def missions(self):
        for line in (1, 2):
            button = f"{HUD}/object_MissionButton_{line}"
            badges = (button + "/object_MissionAlert_New", button + "/object_MissionAlert_Complete")
            if button not in self.scene or not any(b in self.scene for b in badges):
                continue
            if not self.try_tap(button):
                continue
            content = MISSION + "/Panel/Content"
            if self.shown(content + "/button_Reward"):
                self.tap(content + "/button_Reward")
                self.report.bought(f"mission {line} reward")
                self.advance(0.5)
            if self.shown(content + "/button_Accept"):
                self.tap(content + "/button_Accept")
                self.report.bought(f"mission {line} accepted")
            self.close(MISSION)

    def booster(self):
        button = HUD + "/object_BoostButton"
        if button not in self.scene or button + "/image_Timer" in self.scene or not self.due("booster", 30):
            return
        if self.console.send("video")["state"] != "ready" or not self.try_tap(button):
            return
        if self.shown(BOOST + "/Panel/Content/button_Boost"):
            self.tap(BOOST + "/Panel/Content/button_Boost")
            if self.shown(VIDEO):
                self.watch_video()
                self.report.bought("booster video")
        self.close(BOOST)

    def skills(self):
        points = HUD + "/TopBar/LevelBadge/object_PropertyPoint"
        if points not in self.scene or not self.due("skills", 60):
            return
        if not self.try_tap(HUD + "/TopBar/LevelBadge"):
            return
        content = SKILLS + "/Panel/Content"
        if self.shown(content + "/object_PropertyProgress"):
            self.speed_up_skill(content)
        else:
            self.choose_skill(content)
        self.close(SKILLS)

    def choose_skill(self, content):
        held = number(self.text(content + "/object_PointLine/text_PropertyPopupPoint")) or 0
        for skill in SKILL_ORDER:
            row = f"{content}/object_PropertyList/Content/PropertyItem_{skill}/object_Slot/button_Upgrade"
            cost = number(self.text(row + "/text_Cost"))
            if cost is None or cost > held or not self.tap_row(row):
                continue
            if self.tap(content + "/object_PropertyDetail/Panel/button_UpgradeConfirm"):
                self.report.bought(f"skill {skill}")
            return

    def speed_up_skill(self, content):
        button = content + "/object_PropertyProgress/button_VideoAds"
        if self.console.send("video")["state"] == "ready" and self.shown(button) and self.tap(button):
            if self.shown(VIDEO):
                self.watch_video()
                self.report.bought("skill video")

    def investments(self):
        button = HUD + "/button_Fund"
        if button not in self.scene or not (button + "/object_Alert" in self.scene or self.due("fund", 120)):
            return
        if not self.try_tap(button):
            return
        self.collect_funds()
        self.stake_funds()
        self.close(FUND)

    def collect_funds(self):
        for row in range(1, 7):
            reward = f"{FUND}/Panel/Content/FundItem_{row}/object_Complete/button_Reward"
            if self.shown(reward) and self.tap(reward):
                self.tap(RECEIPT + "/Panel/Content/object_ReceiptButton")
                self.report.bought("fund collected")
                self.advance(2.5)

    def stake_funds(self):
        for row in range(6, 0, -1):
            item = f"{FUND}/Panel/Content/FundItem_{row}"
            stake = number(self.text(item + "/object_Info_Fund/text_MinPrice"))
            if stake is None or stake > self.gold * STAKE_SHARE or not self.try_tap(item + "/object_Fund/button_Fund"):
                continue
            if self.tap(CONTRACT + "/Panel/Content/button_Contract"):
                self.report.bought(f"fund {row} staked")
                self.gold -= stake
            self.close(CONTRACT)
            return

    def recycling(self):
        button = HUD + "/button_Recycle"
        if button not in self.scene or not self.due("recycle", 180):
            return
        if not self.try_tap(button):
            return
        counts = [number(self.text(f"{RECYCLE}/Panel/Content/object_RecycleItems/RecycleItem_{k}/text_Count")) or 0
                  for k in (1, 2, 3)]
        for offer in self.recycle_offers():
            if self.trade(offer, counts):
                break
        self.close(RECYCLE)

    def recycle_offers(self):
        """Buffs not running first (supply, production, sale), then the gold trade."""
        offers = [k for k in (1, 2, 3) if f"{HUD}/object_BuffIcon_{k}" not in self.scene]
        return offers + [5]

    def trade(self, offer, counts):
        item = f"{RECYCLE}/Panel/Content/scroll_Exchanges/Content/ExchangeItem_{offer}"
        for kind in (1, 2, 3):
            cost = number(self.text(f"{item}/object_Costs/RecycleCostItem_{kind}/text_Count"))
            if cost is not None and cost > counts[kind - 1]:
                return False
        if not self.tap_row(item + "/object_Slot/button_Purchase"):
            return False
        if self.shown(CHANGE):
            self.tap(CHANGE + "/Panel/Content/button_PlayChange")
            self.advance(0.5)
            self.close(CHANGE)
        self.report.bought(f"recycle offer {offer}")
        return True

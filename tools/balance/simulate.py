#!/usr/bin/env python3
"""Balance simulator for Dough Factory's data tables.

Reads the shipped data tables (assets/xml/*.xml), checks the row rules the
game relies on, then plays a greedy player through the game with a
steady-state model of the production line and prints the milestones:
what the first minute can buy, when each table and material is bought, when
levels 6, 10 and 15 arrive, and the gold and experience rates on the way.

It is a planning aid, not the game: it models rates, not single workers.
The model, and the constants below that tune it:
  * a supply belt segment is SEGMENT layout units long and the belt moves
    (facility 1 effect + skill 7) layout units per second; every segment
    carries one box per bought material, and a group's box goes to the first
    of its tables that wants material;
  * a production cycle is 0.6 s start wait + production time + bubble wait +
    FLIGHT + 0.6 s restart wait; a tapped bubble waits TAP_DELAY, an untapped
    one the auto-complete time; a tap earns 2 exp (+ skill 6), a self-collect 1;
  * a sale trip takes SALE_TRIP seconds and carries (1 + max) / 2 doughs;
    the sale belt offers CELLS_PER_SEGMENT empty cells per segment;
  * mission line 1 pays its gold for MISSION_UPTIME of the doughs made (from
    level 3), line 2 one average mission per LINE2_PERIOD (from level 10);
  * recycle items are traded for gold (1000 x tables each) at RECYCLE_GOLD_SHARE;
  * skill points go round-robin into skills 1, 9, 7, 8, 4, one upgrade at a time;
  * the player buys whatever pays back soonest (counting the wait to afford
    it), saving a little more eagerly for the next table (TABLE_EAGERNESS);
  * supply factories pay while playing only; no booster, gems, investments,
    pets, interior or offline time.

Usage:
  python3 tools/balance/simulate.py                  # milestones for three play styles
  python3 tools/balance/simulate.py --tap 0.5 --hours 60 --trace 60
  python3 tools/balance/simulate.py --tap 0.5 --hours 1 --verbose
"""
import argparse
import math
import struct
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

SEGMENT = 320.0
TAP_DELAY = 1.5
SALE_TRIP = 5.0
FLIGHT = 0.9
CELLS_PER_SEGMENT = 2
MISSION_UPTIME = 0.35
LINE2_PERIOD = 1800.0
RECYCLE_GOLD_SHARE = 0.7
TABLE_EAGERNESS = 0.5
SKILL_ORDER = [1, 9, 7, 8, 4]
START_GOLD = 500
FIRST_MAX_EXP = 40
PRICE_FACTOR = 1.8
COST_FACTOR = 2.5


def f32(x):
    """Round to single precision, as the game computes prices and costs."""
    return struct.unpack("f", struct.pack("f", x))[0]


def read_table(xml_dir, name, record):
    """Records of one file; attributes and child elements, names without case."""
    root = ET.parse(Path(xml_dir) / f"{name}.xml").getroot()
    rows = []
    for el in root.iter(record):
        row = {k.lower(): v for k, v in el.attrib.items()}
        for child in el:
            row[child.tag.lower()] = child.text or ""
        rows.append(row)
    return rows


def num(row, key, default=0.0):
    return float(row.get(key.lower(), default))


class Data:
    FILES = [("TableData", "TableData"), ("TableUpgradeData", "TableUpgradeData"),
             ("PropertyData", "PropertyData"), ("FundData", "FundData"),
             ("MissionData_1", "MissionData"), ("MissionData_2", "MissionData"),
             ("SupplyItemData", "SupplyItemData"), ("SaleItemData", "SaleItemData"),
             ("InfraItemData", "InfraItemData"), ("InteriorItemData_Tile", "InteriorItemData"),
             ("InteriorItemData_Table", "InteriorItemData"), ("PetItemData", "PetItemData"),
             ("SupplyFactoryData", "SupplyFactoryData"), ("RecycleExchangeData", "RecycleExchangeData")]

    def __init__(self, xml_dir):
        self.rows = {name: read_table(xml_dir, name, record) for name, record in self.FILES}
        self.tables = self.rows["TableData"]
        self.lines = self.rows["TableUpgradeData"]
        self.sale = self.rows["SaleItemData"]
        self.supply = self.rows["SupplyItemData"]
        self.infra = self.rows["InfraItemData"]
        self.skills = self.rows["PropertyData"]
        self.factories = self.rows["SupplyFactoryData"]

    def problems(self):
        """Row rules the features index by; an empty list means the data is sound."""
        r = self.rows
        out = []

        def need(cond, text):
            if not cond:
                out.append(text)

        groups = len(self.supply)
        need(len(self.tables) == 3 * groups, "tables must be three per supply material")
        for t, row in enumerate(self.tables):
            need(int(num(row, "group")) == t // 3 + 1, f"table {t + 1} must carry group {t // 3 + 1}")
        need(len(self.sale) == len(self.tables), "one product per table")
        need(len(self.factories) == groups, "one supply factory per supply material")
        need(len(self.lines) == 8, "eight table upgrade lines")
        for k in (1, 3, 7):
            if len(self.lines) >= k:
                ln = self.lines[k - 1]
                need(num(ln, "initValue") == 1 and num(ln, "intervalValue") == 1,
                     f"upgrade line {k} needs initValue 1 and intervalValue 1")
        if len(self.lines) >= 3:
            need(num(self.lines[2], "maxLevel") <= 4, "upgrade line 3 may not pass 4 staff")
        need(len(self.skills) >= 9, "at least nine skills")
        need(len(self.infra) >= 4, "at least four facilities")
        need(len(r["InteriorItemData_Tile"]) == 4, "four interior floor items")
        need(len(r["InteriorItemData_Table"]) == 4, "four interior table items")
        need(len(r["PetItemData"]) == 3, "three pets")
        need(len(r["RecycleExchangeData"]) == 7, "seven recycling exchanges")
        need(len(r["MissionData_1"]) == 7, "seven mission kinds on line 1")
        need(len(r["MissionData_2"]) == 3, "three mission kinds on line 2")
        need(len(r["FundData"]) >= 6, "at least six funds")
        if self.tables:
            first_line = num(self.tables[0], "upgradeCost_1")
            need(first_line <= START_GOLD, "table 1 line 1 must be affordable at start (tutorial 1 buys it)")
        return out


def line_value(data, k, level):
    ln = data.lines[k - 1]
    return f32(num(ln, "initValue") + num(ln, "intervalValue") * (level - 1))


def mission_factor(t):
    exponent = min(max(0.1 * (t - 2) + 2, 0.0), 3.2)
    return int(f32(t ** f32(exponent)))


def price(data, t, level, percent):
    if level <= 0:
        return 0
    base = int(f32(num(data.sale[t], "initPrice") * f32(level ** PRICE_FACTOR)))
    return int(f32(base * percent) / 100.0)


def dough_cost(data, t, level):
    return int(f32(level ** COST_FACTOR) * num(data.sale[t], "upgradeCost"))


def line_cost(data, t, k, level):
    base = num(data.tables[t], f"upgradeCost_{k}")
    if level == 1:
        return int(base)
    return int(f32(f32(level ** num(data.tables[t], "upgradeFactor")) * base))


def facility_cost(data, i, level):
    return int(f32(f32(level ** 10.0) * num(data.infra[i], "upgradeGold")))


def factory_cost(data, g, level):
    fd = data.factories[g]
    if level == 0:
        return int(num(fd, "purchaseCost"))
    return int(f32(f32((level + 1) ** num(fd, "upgradeCostFactor", 2.4)) * num(fd, "purchaseCost")))


class Player:
    """The player's state and the steady-state rates it produces."""

    def __init__(self, data, tap):
        self.d = data
        self.tap = tap
        self.time = 0.0
        self.gold = float(START_GOLD)
        self.exp = 0.0
        self.level = 1
        self.max_exp = FIRST_MAX_EXP
        self.points = 0
        self.skill = [0] * len(data.skills)
        self.skill_running = None
        self.skill_done_at = 0.0
        self.skill_turn = 0
        self.tcount = 1
        self.materials = 1
        self.lv = [[1] * 8 for _ in data.tables]
        self.dough = [1] + [0] * (len(data.tables) - 1)
        self.infra = [1] * len(data.infra)
        self.factory = [0] * len(data.factories)
        self.parts = {}

    def skill_effect(self, i):
        L = self.skill[i - 1]
        if L == 0:
            return 0
        s = self.d.skills[i - 1]
        return int(num(s, "initValue") + num(s, "intervalValue") * (L - 1))

    def infra_effect(self, i):
        r = self.d.infra[i - 1]
        return int(num(r, "initValue") + num(r, "intervalValue") * (self.infra[i - 1] - 1))

    def rates(self):
        """Gold per second, exp per second and per-table detail."""
        d = self.d
        speed_bonus = self.infra_effect(3)
        percent = 100 + self.infra_effect(4) + self.skill_effect(1)
        boxes = (self.infra_effect(1) + self.skill_effect(7)) / SEGMENT
        cells = (self.infra_effect(2) + self.skill_effect(8)) / SEGMENT * CELLS_PER_SEGMENT
        exp_per_work = self.tap * (2 + self.skill_effect(6)) + (1 - self.tap)
        rows = []
        for g in range(self.materials):
            boxes_left = boxes
            for t in range(3 * g, min(3 * g + 3, self.tcount)):
                lv = self.lv[t]
                staff = int(line_value(d, 3, lv[2]))
                work = line_value(d, 4, lv[3]) * 100 / (100 + speed_bonus)
                auto = line_value(d, 5, lv[4]) * 100 / (100 + speed_bonus)
                ratio = line_value(d, 6, lv[5]) + self.skill_effect(4)
                chance = min(100, math.ceil(ratio)) / 100 if ratio > 0 else 0.0
                per_box = (1 + lv[0] + self.skill_effect(9)) / 2
                bubble = self.tap * TAP_DELAY + (1 - self.tap) * auto
                capacity = staff / (0.6 + work + bubble + FLIGHT + 0.6)
                works = min(capacity, boxes_left * per_box)
                boxes_left -= works / per_box
                limit = "production" if works >= capacity - 1e-12 else "supply"
                rows.append([t, works, chance, (1 + lv[6]) / 2, limit])
        trips = sum(min(w * (1 - c) / a, 1 / SALE_TRIP) for _, w, c, a, _ in rows)
        cell_share = min(1.0, cells / trips) if trips > 0 else 1.0
        sales = exp = doughs = recycle = 0.0
        detail = []
        for t, works, chance, carry, limit in rows:
            sale_cap = carry / SALE_TRIP * cell_share
            dps = works * (1 - chance)
            if dps > sale_cap:
                dps = sale_cap
                works = sale_cap / (1 - chance)
                limit = "sale"
            unit = price(d, t, max(1, self.dough[t]), percent)
            sales += dps * unit
            doughs += dps
            recycle += works * chance
            exp += works * exp_per_work
            detail.append((t + 1, dps, unit, limit))
        T = self.tcount
        self.parts = {"sales": sales, "recycle": recycle * 1000 * T * RECYCLE_GOLD_SHARE}
        if self.level >= 3:
            per_dough = 50 if T == 1 else 100 * mission_factor(T)
            self.parts["missions"] = doughs * per_dough * MISSION_UPTIME
        if self.level >= 10:
            self.parts["missions"] = self.parts.get("missions", 0.0) + 14000 * mission_factor(T) / LINE2_PERIOD
        factories = sum(num(d.factories[g], "initValue") * L / 60.0 for g, L in enumerate(self.factory) if L)
        if factories:
            self.parts["factories"] = factories
        return sum(self.parts.values()), exp, detail

    def options(self):
        d = self.d
        opts = []
        for t in range(self.tcount):
            for k in range(1, 9):
                L = self.lv[t][k - 1]
                if L < int(num(d.lines[k - 1], "maxLevel")):
                    opts.append((line_cost(d, t, k, L), ("line", t, k)))
            L = self.dough[t]
            if 1 <= L < int(num(d.sale[t], "maxLevel", 10)):
                opts.append((dough_cost(d, t, L), ("dough", t)))
        nt = self.tcount
        if nt < len(d.tables):
            g = nt // 3
            if g < self.materials:
                opts.append((int(num(d.tables[nt], "purchaseCostGold")), ("table", nt)))
            elif g == self.materials:
                opts.append((int(num(d.supply[g], "purchaseCost")), ("material", g)))
        for i in range(len(d.infra)):
            if self.infra[i] < int(num(d.infra[i], "maxLevel", 10)):
                opts.append((facility_cost(d, i, self.infra[i]), ("facility", i)))
        if self.level >= 15:
            for g in range(self.materials):
                if self.factory[g] < int(num(d.factories[g], "maxLevel", 5)):
                    opts.append((factory_cost(d, g, self.factory[g]), ("factory", g)))
        return opts

    def apply(self, opt, step=1):
        kind = opt[0]
        if kind == "line":
            self.lv[opt[1]][opt[2] - 1] += step
        elif kind == "dough":
            self.dough[opt[1]] += step
        elif kind == "table":
            self.tcount += step
            self.dough[opt[1]] = 1 if step > 0 else 0
        elif kind == "material":
            self.materials += step
        elif kind == "facility":
            self.infra[opt[1]] += step
        elif kind == "factory":
            self.factory[opt[1]] += step

    def gain(self, opt, base):
        """Gold-rate gain of an option and the cost of what it needs with it:
        a new table (or material) is judged with its first cheap upgrades."""
        self.apply(opt)
        extra = []
        if opt[0] == "material":
            extra.append(("table", self.tcount))
            self.apply(extra[-1])
        if opt[0] in ("table", "material"):
            for k in (7, 1):
                extra.append(("line", self.tcount - 1, k))
                self.apply(extra[-1])
        g = self.rates()[0] - base
        extra_cost = 0
        for e in reversed(extra):
            self.apply(e, -1)
            if e[0] == "line":
                extra_cost += line_cost(self.d, e[1], e[2], self.lv[e[1]][e[2] - 1])
            else:
                extra_cost += int(num(self.d.tables[e[1]], "purchaseCostGold"))
        self.apply(opt, -1)
        return g, extra_cost

    def best(self):
        base = self.rates()[0]
        best = None
        for cost, opt in self.options():
            g, extra = self.gain(opt, base)
            if g <= 0:
                continue
            total = cost + extra
            score = max(0.0, total - self.gold) / max(base, 1e-9) + total / g
            if opt[0] in ("table", "material"):
                score *= TABLE_EAGERNESS
            if best is None or score < best[0]:
                best = (score, cost, opt)
        return best

    def add_exp(self, amount, log):
        self.exp += amount
        while self.exp >= self.max_exp:
            self.exp -= self.max_exp
            self.level += 1
            L = self.level
            step = 20 if L < 20 else 50 if L < 40 else 100 if L < 60 else 250 if L < 80 else 1000
            self.max_exp += L + step
            self.points += 1
            log.append((self.time, f"level {L}"))

    def run_skills(self, log):
        if self.level < 2:
            return
        if self.skill_running is not None and self.time >= self.skill_done_at:
            self.skill[self.skill_running] += 1
            log.append((self.time, f"skill {self.skill_running + 1} -> Lv.{self.skill[self.skill_running]}"))
            self.skill_running = None
        if self.skill_running is None:
            i = SKILL_ORDER[self.skill_turn % len(SKILL_ORDER)] - 1
            s = self.d.skills[i]
            L = self.skill[i]
            cost = int(num(s, "initPoint", 1) + num(s, "intervalPoint", 1) * L)
            if self.points >= cost:
                self.points -= cost
                self.skill_running = i
                self.skill_done_at = self.time + (num(s, "initDuration", 32) + num(s, "intervalDuration", 30) * L) * 60
                self.skill_turn += 1


def fmt_time(s):
    h, m, sec = int(s // 3600), int(s % 3600 // 60), int(s % 60)
    return f"{h}h{m:02d}m" if h else f"{m}m{sec:02d}s"


def describe(p, opt):
    kind = opt[0]
    if kind == "table":
        return f"buy table {opt[1] + 1}"
    if kind == "material":
        return f"buy material {opt[1] + 1}"
    if kind == "facility":
        return f"facility {opt[1] + 1} -> Lv.{p.infra[opt[1]]}"
    if kind == "factory":
        return f"factory {opt[1] + 1} -> Lv.{p.factory[opt[1]]}"
    if kind == "line":
        return f"table {opt[1] + 1} line {opt[2]} -> Lv.{p.lv[opt[1]][opt[2] - 1]}"
    return f"dough {opt[1] + 1} -> Lv.{p.dough[opt[1]]}"


def simulate(data, tap, hours, trace_minutes=0.0):
    """Play `hours` of active time; returns the player and the event log."""
    p = Player(data, tap)
    log = []
    next_trace = 0.0
    end = hours * 3600
    while p.time < end:
        gold_rate, exp_rate, detail = p.rates()
        if trace_minutes and p.time >= next_trace:
            parts = ", ".join(f"{k} {v:,.0f}" for k, v in p.parts.items())
            staff = sum(int(line_value(data, 3, p.lv[t][2])) for t in range(p.tcount))
            works = sum(x[1] for x in detail)
            log.append((p.time, f"rates: level {p.level}, {p.tcount} tables, {staff} staff, "
                                f"gold/s {gold_rate:,.1f} ({parts}), exp/s {exp_rate:.2f}, doughs/s {works:.2f}"))
            next_trace += trace_minutes * 60
        choice = p.best()
        if choice is None:
            break
        _, cost, opt = choice
        if p.gold >= cost:
            p.gold -= cost
            p.apply(opt)
            log.append((p.time, f"{describe(p, opt)} ({cost:,} gold)"))
            continue
        dt = min(max((cost - p.gold) / max(gold_rate, 1e-9), 0.5), 30.0)
        p.time += dt
        p.gold += gold_rate * dt
        p.add_exp(exp_rate * dt, log)
        p.run_skills(log)
    return p, log


MILESTONES = ("buy table", "buy material", "factory 1 -> Lv.1")


def milestone_line(log):
    seen = {}
    for t, what in log:
        key = what.split(" (")[0]
        if key in ("level 6", "level 10", "level 15") or key.startswith(MILESTONES):
            seen.setdefault(key, t)
    return ", ".join(f"{k.replace('buy ', '')} {fmt_time(v)}" for k, v in seen.items())


def first_minute(data):
    """What the start gold and the start income buy in the first minute."""
    p = Player(data, 0.5)
    rate = p.rates()[0]
    costs = sorted((line_cost(data, 0, k, 1), f"table 1 line {k} ({data.lines[k - 1].get('title', '')})")
                   for k in range(1, 9))
    costs.append((dough_cost(data, 0, 1), "dough 1 -> Lv.2"))
    costs.append((int(num(data.tables[1], "purchaseCostGold")), "table 2"))
    print(f"start: {START_GOLD} gold, {rate:.1f} gold/s with one worker")
    for cost, what in sorted(costs):
        wait = max(0.0, (cost - START_GOLD) / rate)
        print(f"  {what:<40} {cost:>8,} gold  affordable after {fmt_time(wait)} without other purchases")


def main():
    ap = argparse.ArgumentParser(description="Balance simulator for the data tables.")
    ap.add_argument("--xml", default=str(Path(__file__).resolve().parents[2] / "assets" / "xml"))
    ap.add_argument("--tap", type=float, action="append",
                    help="share of bubbles tapped by hand, 0 = idle, 1 = every one (repeatable)")
    ap.add_argument("--hours", type=float, default=12.0, help="hours of active play to simulate")
    ap.add_argument("--trace", type=float, default=0.0, help="also print the rates every N minutes")
    ap.add_argument("--verbose", action="store_true", help="print every purchase")
    args = ap.parse_args()
    data = Data(args.xml)
    problems = data.problems()
    if problems:
        for text in problems:
            print("data problem:", text)
        return 1
    first_minute(data)
    for tap in args.tap or [0.0, 0.5, 1.0]:
        p, log = simulate(data, tap, args.hours, args.trace)
        gold_rate, exp_rate, _ = p.rates()
        print(f"\ntap share {tap}: {milestone_line(log)}")
        print(f"  after {args.hours:g} h: level {p.level}, {p.tcount} tables, {gold_rate:,.0f} gold/s, {exp_rate:.2f} exp/s")
        for t, what in log:
            if args.verbose or what.startswith(("rates", "buy", "factory", "facility")):
                print(f"  {fmt_time(t):>8}  {what}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

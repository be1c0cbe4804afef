#!/usr/bin/env python3
"""Writes the game's text template (po/doughfactory.pot): every Korean text of the code and the data tables.

Every Korean string literal in src/ is a player-facing text (log lines and keys are English), so the
literal itself is the mark; the particle and number-unit tables, which are grammar rather than texts, are
left out. The data tables give their Korean attribute values and element texts.
Usage: extract-texts.py SOURCE_DIR OUTPUT.pot
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree

HANGUL = re.compile(r"[\uac00-\ud7a3\u3131-\u318e]")
LITERAL = re.compile(r'(?<![\w\'])"((?:[^"\\\n]|\\.)*)"')
# Grammar, not texts: the particles and the Korean number units.
SKIPPED = {"src/engine/Josa.cpp", "src/engine/Format.cpp"}
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def unescape(literal):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(0)), literal)


def strip_comments(code):
    code = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), code, flags=re.S)
    return re.sub(r"//[^\n]*", "", code)


def code_texts(root):
    for path in sorted((root / "src").rglob("*")):
        rel = path.relative_to(root).as_posix()
        if path.suffix not in (".cpp", ".h") or rel in SKIPPED:
            continue
        code = strip_comments(path.read_text(encoding="utf-8"))
        # Adjacent literals ("a" "b") are one text.
        for statement in re.finditer(r'"(?:[^"\\\n]|\\.)*"(?:\s*"(?:[^"\\\n]|\\.)*")*', code):
            parts = LITERAL.findall(statement.group(0))
            text = "".join(unescape(p) for p in parts)
            if HANGUL.search(text):
                line = code.count("\n", 0, statement.start()) + 1
                yield text, f"{rel}:{line}"


def data_texts(root):
    for path in sorted((root / "assets").rglob("*.xml")):
        rel = path.relative_to(root).as_posix()
        for element in ElementTree.parse(path).iter():
            for value in element.attrib.values():
                if HANGUL.search(value):
                    yield value, rel
            if element.text and HANGUL.search(element.text):
                yield element.text.strip(), rel


def po_string(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    lines = escaped.split("\n")
    if len(lines) == 1:
        return f'"{escaped}"'
    pieces = [line + "\\n" for line in lines[:-1]] + ([lines[-1]] if lines[-1] else [])
    return '""\n' + "\n".join(f'"{p}"' for p in pieces)


def main():
    root = pathlib.Path(sys.argv[1])
    places = {}
    for text, place in list(code_texts(root)) + list(data_texts(root)):
        places.setdefault(text, [])
        if place not in places[text]:
            places[text].append(place)
    out = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', ""]
    for text, where in places.items():
        out.append("#: " + " ".join(where[:4]))
        if "{" in text or "<" in text:
            out.append("#, csharp-format")
        out.append("msgid " + po_string(text))
        out.append('msgstr ""')
        out.append("")
    pathlib.Path(sys.argv[2]).write_text("\n".join(out), encoding="utf-8")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Checks the text catalogues against the code and the data.

- The template is what the code and the data hold today: a Korean text added to either without making
  the template again (the pot target) is a text outside the catalogue.
- Every language file translates every text of the template.
- A translation keeps its text's placeholders ({0}, {1:N0}), rich-text tags (<color=...>, </size>) and
  line breaks, each as many times as the Korean has them.
Usage: check-texts.py SOURCE_DIR [PO_DIR]   (PO_DIR defaults to SOURCE_DIR/po)
"""
import collections
import importlib.util
import pathlib
import re
import sys
import tempfile

PIECE = re.compile(r"\{[^{}]*\}|<[^<>]*>|\n")


def read_po(path):
    """The file's (msgid, msgstr) pairs, header and obsolete entries left out."""
    entries = []
    text = path.read_text(encoding="utf-8")
    for block in re.split(r"\n\s*\n", text):
        lines = [line for line in block.splitlines() if not line.startswith("#")]
        if not lines:
            continue
        fields = collections.defaultdict(str)
        current = None
        for line in lines:
            match = re.match(r'(msgid|msgstr|msgctxt)\s+"(.*)"$', line)
            if match:
                current = match.group(1)
                fields[current] += match.group(2)
            elif line.startswith('"') and current:
                fields[current] += line[1:-1]
        unescape = lambda s: re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), s)
        source = unescape(fields["msgid"])
        if source:
            entries.append((source, unescape(fields["msgstr"])))
    return entries


def pieces(text):
    return collections.Counter(PIECE.findall(text))


def main():
    root = pathlib.Path(sys.argv[1])
    po_dir = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else root / "po"
    problems = []
    template = read_po(po_dir / "doughfactory.pot")
    if po_dir == root / "po":
        spec = importlib.util.spec_from_file_location("extract", root / "scripts" / "extract-texts.py")
        extract = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(extract)
        with tempfile.TemporaryDirectory() as folder:
            fresh = pathlib.Path(folder) / "fresh.pot"
            sys.argv = ["extract-texts.py", str(root), str(fresh)]
            extract.main()
            today = {source for source, _ in read_po(fresh)}
        known = {source for source, _ in template}
        for source in sorted(today - known):
            problems.append(f"not in the template (run the pot target): {source!r}")
        for source in sorted(known - today):
            problems.append(f"in the template but no longer in the code or data: {source!r}")
    sources = [source for source, _ in template]
    for po in sorted(po_dir.glob("*.po")):
        translations = dict(read_po(po))
        missing = [source for source in sources if not translations.get(source)]
        print(f"{po.name}: {len(sources) - len(missing)} of {len(sources)} texts translated")
        for source in missing:
            problems.append(f"{po.name}: untranslated: {source!r}")
        for source in sources:
            translation = translations.get(source)
            if translation and pieces(translation) != pieces(source):
                problems.append(f"{po.name}: placeholders, tags or line breaks differ: {source!r} -> {translation!r}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

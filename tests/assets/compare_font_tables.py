"""Compares two OpenType fonts table by table, by what each table says rather than how its bytes
are laid out: another fontTools release may encode the same font differently (CFF operand forms,
table order, padding), and that is no difference a user could see.

    compare_font_tables.py EXPECTED ACTUAL

Exits 0 when both fonts have the same tables with the same decoded content; otherwise prints
the first differing line of each differing table and exits 1. head.checkSumAdjustment is left
out: it is a checksum over the file's bytes, so it follows the layout, not the content.
"""
import difflib
import io
import sys

from fontTools.ttLib import TTFont

IGNORED_LINES = ("<checkSumAdjustment ",)


def table_text(font, tag):
    out = io.StringIO()
    font.saveXML(out, tables=[tag], newlinestr="\n")
    return [
        line
        for line in out.getvalue().splitlines()
        if not line.lstrip().startswith(IGNORED_LINES) and not line.startswith("<ttFont ")
    ]


def main():
    if len(sys.argv) != 3:
        print("usage: compare_font_tables.py EXPECTED ACTUAL", file=sys.stderr)
        return 2
    expected, actual = TTFont(sys.argv[1]), TTFont(sys.argv[2])
    expected_tags, actual_tags = set(expected.keys()), set(actual.keys())
    status = 0
    if expected_tags != actual_tags:
        print(
            "tables differ: missing %s, extra %s"
            % (sorted(expected_tags - actual_tags), sorted(actual_tags - expected_tags))
        )
        status = 1
    for tag in sorted(expected_tags & actual_tags):
        a, b = table_text(expected, tag), table_text(actual, tag)
        if a != b:
            diff = [
                line
                for line in difflib.unified_diff(a, b, lineterm="", n=0)
                if line[:1] in "+-" and not line.startswith(("+++", "---"))
            ]
            print("table %r differs: %s" % (tag, " | ".join(diff[:2])))
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())

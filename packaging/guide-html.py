#!/usr/bin/python3
"""The user's guide as one HTML page: docs/guide.md through Debian's
python3-markdown, with the tables and the headings' anchors, in a page of
its own with the program's title. Usage: guide-html.py GUIDE.md GUIDE.html"""
import sys

try:
    import markdown
except ImportError:
    sys.exit("guide-html.py: Python's markdown module is missing (Debian package python3-markdown)")

PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Fernwink: user's guide</title>
<style>
body {{ font-family: sans-serif; max-width: 50em; margin: 2em auto; padding: 0 1em; line-height: 1.45; }}
table {{ border-collapse: collapse; }}
th, td {{ border: 1px solid #bbb; padding: 0.2em 0.5em; vertical-align: top; text-align: left; }}
code {{ background: #f2f2f2; }}
img {{ max-width: 100%; border: 1px solid #ccc; }}
</style>
</head>
<body>
{body}
</body>
</html>
"""


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    body = markdown.markdown(text, extensions=["tables", "toc", "fenced_code"], output_format="html")
    with open(target, "w", encoding="utf-8") as f:
        f.write(PAGE.format(body=body))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the about page: the template with the version and the licence texts of the Debian
packages the game is built from, read from their copyright files.

usage: about-page.py TEMPLATE OUT VERSION PACKAGE...
"""
import html
import pathlib
import sys


def licence(package):
    path = pathlib.Path('/usr/share/doc') / package / 'copyright'
    try:
        text = path.read_text(encoding='utf-8', errors='replace')
    except OSError:
        text = 'The copyright file of this package was not found on the machine that built the game.'
    return (f'<section class="licence"><h3>{html.escape(package)}</h3>'
            f'<pre>{html.escape(text)}</pre></section>')


def main():
    template, out, version, packages = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    page = pathlib.Path(template).read_text(encoding='utf-8')
    page = page.replace('@VERSION@', html.escape(version))
    page = page.replace('@PACKAGES@', ', '.join(html.escape(p) for p in packages))
    page = page.replace('@LICENCES@', '\n'.join(licence(p) for p in packages))
    pathlib.Path(out).parent.mkdir(parents=True, exist_ok=True)
    pathlib.Path(out).write_text(page, encoding='utf-8')


if __name__ == '__main__':
    main()

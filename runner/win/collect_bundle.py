#!/usr/bin/env python3
"""Collects the Windows client's bundle: the host (zandrel.exe, zandrel_engine.dll), the client's
data folder (app.dll, its layer libraries, the media plugin, the assets), the Qt plugins of the
Qt modules that end up in it, Qt's Turkish translations of those modules, qt.conf, and every
library that any of these imports, found in the search folders. What is imported but found
nowhere must be a system library (one the toolchain has an import library for); anything else
stops the collection, so a missing library shows here and not on a user's machine.
Usage: collect_bundle.py --objdump OBJDUMP --host DIR --client DIR --qt DIR --out DIR
                         --search DIR... --system-libs DIR --translations DIR"""
import argparse
import os
import re
import shutil
import subprocess
import sys

# The plugin folders each Qt module loads from, where the client uses what they give.
PLUGIN_FOLDERS = {
    'qt6gui.dll': ['platforms', 'imageformats'],
    'qt6widgets.dll': ['styles'],
    'qt6network.dll': ['tls', 'networkinformation'],
    'qt6multimedia.dll': ['multimedia'],
    'qt6positioning.dll': ['position'],
}
# The translation catalogue of each Qt module (Qt's base modules share one).
CATALOGUES = {
    'qt6core.dll': 'qtbase',
    'qt6multimedia.dll': 'qtmultimedia',
}
QT_CONF = """[Paths]
Prefix=data
Plugins=plugins
Translations=translations
"""


def imports(objdump, path):
    out = subprocess.run([objdump, '-p', path], capture_output=True, text=True, check=True).stdout
    return re.findall(r'^\s*DLL Name:\s*(\S+)', out, re.MULTILINE)


def index(folders):
    """Library file name (lower case) to its path, the first folder that has it winning."""
    found = {}
    for folder in folders:
        if not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            if name.lower().endswith('.dll'):
                found.setdefault(name.lower(), os.path.join(folder, name))
    return found


def system_libraries(folder):
    """What the toolchain links against as the system's: lib<name>.a gives <name>.dll (or
    <name>.drv and the like), by name without its extension."""
    names = set()
    for name in os.listdir(folder):
        match = re.fullmatch(r'lib(.+)\.a', name.lower())
        if match:
            names.add(match.group(1))
    return names


def binaries(folder):
    for base, _, files in os.walk(folder):
        for name in files:
            if name.lower().endswith(('.dll', '.exe')):
                yield os.path.join(base, name)


def copy_tree(source, target):
    shutil.copytree(source, target, dirs_exist_ok=True)


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument('--objdump', required=True)
    parser.add_argument('--host', required=True)
    parser.add_argument('--client', required=True)
    parser.add_argument('--qt', required=True)
    parser.add_argument('--out', required=True)
    parser.add_argument('--search', action='append', default=[])
    parser.add_argument('--system-libs', required=True)
    parser.add_argument('--translations', required=True)
    args = parser.parse_args()

    out = args.out
    data = os.path.join(out, 'data')
    if os.path.exists(out):
        shutil.rmtree(out)
    os.makedirs(data)
    # The host's own programs only: its data folder holds the stand-in library.
    for name in ('zandrel.exe', 'zandrel_engine.dll'):
        shutil.copy2(os.path.join(args.host, name), out)
    copy_tree(os.path.join(args.client, 'data'), data)
    with open(os.path.join(out, 'qt.conf'), 'w', encoding='utf-8', newline='\r\n') as f:
        f.write(QT_CONF)

    available = index(args.search)
    system = system_libraries(args.system_libs)
    present = {os.path.basename(p).lower() for p in binaries(out)}
    missing = {}
    plugins_added = set()
    catalogues = set()
    pending = list(binaries(out))
    while pending:
        path = pending.pop()
        for name in imports(args.objdump, path):
            key = name.lower()
            if key in present or os.path.splitext(key)[0] in system or key.startswith(('api-ms-win-', 'ext-ms-')):
                continue
            source = available.get(key)
            if not source:
                missing.setdefault(name, []).append(os.path.relpath(path, out))
                continue
            target = os.path.join(data, os.path.basename(source))
            shutil.copy2(source, target)
            present.add(key)
            pending.append(target)
            for folder in PLUGIN_FOLDERS.get(key, []):
                plugin_source = os.path.join(args.qt, 'plugins', folder)
                if os.path.isdir(plugin_source) and folder not in plugins_added:
                    plugins_added.add(folder)
                    copied = os.path.join(data, 'plugins', folder)
                    copy_tree(plugin_source, copied)
                    for plugin in binaries(copied):
                        present.add(os.path.basename(plugin).lower())
                        pending.append(plugin)
            if key in CATALOGUES:
                catalogues.add(CATALOGUES[key])

    if missing:
        for name, users in sorted(missing.items()):
            print(f'bundle: {name} (imported by {", ".join(sorted(users))}) was found nowhere', file=sys.stderr)
        sys.exit(1)
    translations = os.path.join(data, 'translations')
    os.makedirs(translations, exist_ok=True)
    for catalogue in sorted(catalogues):
        source = os.path.join(args.translations, f'{catalogue}_tr.qm')
        if not os.path.isfile(source):
            sys.exit(f'bundle: {source} is missing (qt6-translations-l10n)')
        shutil.copy2(source, translations)
    print(f'bundle: {len(present)} programs and libraries, plugins: {", ".join(sorted(plugins_added))}, '
          f'translations: {", ".join(sorted(catalogues))}')


if __name__ == '__main__':
    main()

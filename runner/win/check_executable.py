#!/usr/bin/env python3
"""Checks the cross-built Windows host with the mingw objdump: what the executable imports and
exports, and its icon, version information and manifest. Exits non-zero with one line per
fault. Usage: check_executable.py OBJDUMP BUNDLE_DIR"""
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
LANG_EN_US = 0x0409

# Every library the executable binds when the process loads: the system's and the engine's
# embedding library. The application library is loaded later from data/, never imported.
EXPECTED_IMPORTS = {
    'advapi32.dll': {'RegGetValueW'},
    'dwmapi.dll': {'DwmSetWindowAttribute'},
    'kernel32.dll': {'AttachConsole', 'AllocConsole', 'IsDebuggerPresent', 'GetCommandLineW', 'LocalFree',
                     'SetDllDirectoryW'},
    'msvcrt.dll': set(),
    'ole32.dll': {'CoInitializeEx', 'CoUninitialize'},
    'shell32.dll': {'CommandLineToArgvW'},
    'user32.dll': {'RegisterClassW', 'UnregisterClassW', 'CreateWindowExW', 'DestroyWindow', 'DefWindowProcW',
                   'GetMessageW', 'TranslateMessage', 'DispatchMessageW', 'PostQuitMessage', 'ShowWindow',
                   'SetParent', 'MoveWindow', 'SetFocus', 'SetWindowPos', 'MonitorFromPoint', 'LoadIconW',
                   'LoadCursorW', 'SetWindowLongPtrW', 'GetWindowLongPtrW', 'GetClientRect'},
    'zandrel_engine.dll': {'ZandrelViewControllerCreate', 'ZandrelViewControllerDestroy',
                           'ZandrelViewControllerGetEngine', 'ZandrelViewControllerGetView',
                           'ZandrelViewControllerForceRedraw', 'ZandrelViewControllerHandleTopLevelWindowProc',
                           'ZandrelViewGetHWND', 'ZandrelEngineSetNextFrameCallback',
                           'ZandrelEngineReloadSystemFonts', 'ZandrelEngineGetRegistrarForPlugin',
                           'ZandrelPluginRegistrarEnableService', 'ZandrelGetDpiForMonitor',
                           'ZandrelResyncOutputStreams'},
}
EXPECTED_EXPORTS = {'PushCoreRegisterWithRegistrar'}
VERSION_STRINGS = {
    'CompanyName': 'com.tarvex',
    'FileDescription': 'Zivezov Idar',
    'FileVersion': '2.0.0+11',
    'InternalName': 'zandrel',
    'OriginalFilename': 'zandrel.exe',
    'ProductName': 'Zivezov Idar',
    'ProductVersion': '2.0.0+11',
}
WINDOWS_10 = '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'

faults = []


def fault(message):
    faults.append(message)


def objdump(tool, *arguments):
    return subprocess.run([tool, *arguments], check=True, capture_output=True, text=True).stdout


def imports_and_exports(private_headers):
    imports, current = {}, None
    exports, in_exports = set(), False
    for line in private_headers.splitlines():
        match = re.match(r'\s*DLL Name: (\S+)', line)
        if match:
            current = match.group(1).lower()
            imports[current] = set()
            continue
        if current:
            match = re.match(r'\s*[0-9a-f]+\s+\d+\s+(\w+)\s*$', line)
            if match:
                imports[current].add(match.group(1))
            elif not line.strip():
                current = None
        if line.startswith('[Ordinal/Name Pointer] Table'):
            in_exports = True
            continue
        if in_exports:
            match = re.match(r'\s*\[\s*\d+\]\s+(\S+)', line)
            if match:
                exports.add(match.group(1))
            else:
                in_exports = False
    return imports, exports


def section(tool, path, name):
    """The bytes of one section and its virtual address, from objdump's dumps."""
    vma = None
    for line in objdump(tool, '-h', path).splitlines():
        parts = line.split()
        if len(parts) >= 4 and parts[1] == name:
            vma = int(parts[3], 16)
    if vma is None:
        return None, None
    data = bytearray()
    start = None
    for line in objdump(tool, '-s', '-j', name, path).splitlines():
        match = re.match(r'\s([0-9a-f]{6,16})\s((?:[0-9a-f]{2,8}\s){1,4})', line + ' ')
        if not match:
            continue
        address = int(match.group(1), 16)
        if start is None:
            start = address
        chunk = bytes.fromhex(''.join(match.group(2).split()))
        offset = address - start
        data[offset:offset + len(chunk)] = chunk
    return bytes(data), start


def resources(rsrc, base):
    """(type, name, language) -> bytes, by walking the three directory levels."""
    found = {}

    def entries(offset):
        named, ids = struct.unpack_from('<HH', rsrc, offset + 12)
        for i in range(named + ids):
            name, target = struct.unpack_from('<II', rsrc, offset + 16 + 8 * i)
            yield name, target

    for kind, kinds in entries(0):
        for name, names in entries(kinds & 0x7FFFFFFF):
            for language, leaf in entries(names & 0x7FFFFFFF):
                rva, size = struct.unpack_from('<II', rsrc, leaf)
                found[(kind, name, language)] = rsrc[rva - base:rva - base + size]
    return found


def version_tree(data, offset=0):
    """One VS_VERSIONINFO node: (key, value bytes, children)."""
    length, value_length, kind = struct.unpack_from('<HHH', data, offset)
    end = offset + length
    position = offset + 6
    key_end = position
    while data[key_end:key_end + 2] != b'\0\0':
        key_end += 2
    key = data[position:key_end].decode('utf-16-le')
    position = (key_end + 2 + 3) & ~3
    value_size = value_length * 2 if kind == 1 else value_length
    value = data[position:position + value_size]
    position = (position + value_size + 3) & ~3
    children = []
    while position < end:
        child = version_tree(data, position)
        children.append(child[:3])
        position = (position + child[3] + 3) & ~3
    return key, value, children, length


def check_icon(found):
    group = found.get((RT_GROUP_ICON, 101, LANG_EN_US))
    if group is None:
        fault('no group icon 101 in language 1033')
        return
    reserved, kind, count = struct.unpack_from('<HHH', group, 0)
    if (reserved, kind, count) != (0, 1, 1):
        fault(f'group icon 101 should hold one icon, holds {count}')
        return
    width, height, _, _, _, bits, size, icon_id = struct.unpack_from('<BBBBHHIH', group, 6)
    if (width, height, bits) != (48, 48, 32):
        fault(f'icon is {width}x{height} at {bits} bits, not 48x48 at 32')
    image = next((data for (t, n, _), data in found.items() if t == RT_ICON and n == icon_id), None)
    if image is None or len(image) != size:
        fault(f'icon image {icon_id} missing or of the wrong size')
    elif image[:8] != b'\x89PNG\r\n\x1a\n' or struct.unpack_from('>II', image, 16) != (48, 48):
        fault('icon image is not a 48x48 PNG')


def check_version(found):
    data = found.get((RT_VERSION, 1, LANG_EN_US))
    if data is None:
        fault('no version information 1')
        return
    key, fixed, children = version_tree(data)[:3]
    if key != 'VS_VERSION_INFO' or len(fixed) < 52:
        fault('version information has no fixed part')
        return
    (signature, _, file_ms, file_ls, product_ms, product_ls, mask, flags, system, kind,
     subtype) = struct.unpack_from('<11I', fixed)
    want = {'signature': (signature, 0xFEEF04BD), 'file version': ((file_ms, file_ls), (0x00020000, 0x0000000B)),
            'product version': ((product_ms, product_ls), (0x00020000, 0x0000000B)),
            'flag mask': (mask, 0x3F), 'flags': (flags, 0), 'operating system': (system, 0x4),
            'file type': (kind, 0x1), 'subtype': (subtype, 0)}
    for name, (have, expected) in want.items():
        if have != expected:
            fault(f'version {name} is {have}, not {expected}')
    tables = {}
    translations = None
    for child_key, _, grandchildren in children:
        if child_key == 'StringFileInfo':
            for table_key, _, strings in grandchildren:
                tables[table_key] = {k: v.decode('utf-16-le').rstrip('\0') for k, v, _ in strings}
        elif child_key == 'VarFileInfo':
            for var_key, value, _ in grandchildren:
                if var_key == 'Translation':
                    translations = [struct.unpack_from('<HH', value, i) for i in range(0, len(value), 4)]
    if list(tables) != ['040904e4']:
        fault(f'version string tables are {list(tables)}, not ["040904e4"]')
    strings = tables.get('040904e4', {})
    for name, expected in VERSION_STRINGS.items():
        if strings.get(name) != expected:
            fault(f'version string {name} is {strings.get(name)!r}, not {expected!r}')
    if translations != [(0x0409, 0x04E4)]:
        fault(f'version translation is {translations}, not [(0x0409, 0x04E4)]')


def check_manifest(found):
    data = next((d for (t, n, _), d in found.items() if t == RT_MANIFEST and n == 1), None)
    if data is None:
        fault('no manifest 1')
        return
    if sum(1 for (t, _, _) in found if t == RT_MANIFEST) != 1:
        fault('more than one manifest')
    root = ET.fromstring(data)
    level = [e for e in root.iter() if e.tag.endswith('}requestedExecutionLevel')]
    if len(level) != 1 or level[0].get('level') != 'asInvoker' or level[0].get('uiAccess') != 'false':
        fault('manifest does not ask for asInvoker without uiAccess')
    dpi = [e for e in root.iter() if e.tag == '{http://schemas.microsoft.com/SMI/2016/WindowsSettings}dpiAwareness']
    if len(dpi) != 1 or (dpi[0].text or '').strip() != 'PerMonitorV2':
        fault('manifest does not declare PerMonitorV2 DPI awareness')
    systems = [e.get('Id') for e in root.iter() if e.tag.endswith('}supportedOS')]
    if systems != [WINDOWS_10]:
        fault(f'manifest supports {systems}, not only Windows 10')


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    tool, bundle = sys.argv[1], sys.argv[2]
    executable = f'{bundle}/zandrel.exe'
    headers = objdump(tool, '-p', executable)
    if 'pei-x86-64' not in objdump(tool, '-f', executable):
        fault('not a 64-bit Windows executable')
    if not re.search(r'Subsystem\s+00000002\s+\(Windows GUI\)', headers):
        fault('not a Windows GUI program')
    imports, exports = imports_and_exports(headers)
    if set(imports) != set(EXPECTED_IMPORTS):
        fault(f'imports {sorted(imports)}, expected {sorted(EXPECTED_IMPORTS)}')
    for library, functions in EXPECTED_IMPORTS.items():
        missing = functions - imports.get(library, set())
        if missing:
            fault(f'{library}: {sorted(missing)} not imported')
    if not EXPECTED_EXPORTS <= exports:
        fault(f'exports {sorted(exports)}, expected {sorted(EXPECTED_EXPORTS)} among them')

    engine_imports, engine_exports = imports_and_exports(objdump(tool, '-p', f'{bundle}/zandrel_engine.dll'))
    if 'app.dll' in engine_imports:
        fault('the embedding library imports the application library instead of loading it from data/')
    if not EXPECTED_IMPORTS['zandrel_engine.dll'] <= engine_exports:
        fault('the embedding library lacks part of its interface')
    _, app_exports = imports_and_exports(objdump(tool, '-p', f'{bundle}/data/app.dll'))
    if 'zandrel_engine_api' not in app_exports:
        fault('the application library does not export its engine')

    rsrc, base = section(tool, executable, '.rsrc')
    if rsrc is None:
        fault('no resource section')
    else:
        image_base = int(re.search(r'ImageBase\s+([0-9a-f]+)', headers).group(1), 16)
        found = resources(rsrc, base - image_base)
        check_icon(found)
        check_version(found)
        check_manifest(found)

    for line in faults:
        print(f'cross-windows: {line}', file=sys.stderr)
    if faults:
        return 1
    print(f'cross-windows: {executable}: imports, exports, icon 101, version 2.0.0.11 and manifest as expected')
    return 0


if __name__ == '__main__':
    sys.exit(main())

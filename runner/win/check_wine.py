#!/usr/bin/env python3
"""Runs the cross-built Windows host under Wine on a virtual X display, with the stand-in
application library, and checks what a user would see: the window's title, origin and outer size
at 96 and 144 DPI, that it appears only after the first frame, the title bar's theme, the
arguments the library receives, that closing it with Alt+F4 ends the process with 0, and that a
missing data\\app.dll ends it with 1 and its message without loading a library planted in the
working directory. Prints one line per check; exits non-zero when one fails.
Usage: check_wine.py BUNDLE_DIR PROBE_DIR"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

TITLE = 'Zivezov Idar'
THEME_KEY = r'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
DWMWA_USE_IMMERSIVE_DARK_MODE = 20
# A plain argument, and a deep link whose query holds letters outside ASCII and a space.
ARGUMENTS = ['çocuk', 'zivezov://davet?kod=ç ş']

failures = []


def check(ok, what, detail=''):
    print(f"wine: {'ok ' if ok else 'FAIL'} {what}" + (f" ({detail})" if detail and not ok else ''))
    if not ok:
        failures.append(what)


def wine_program():
    for candidate in ('/usr/lib/wine/wine64', shutil.which('wine64'), shutil.which('wine')):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    return None


def start_display(screen='2560x1600x24'):
    """A virtual X display on a free number; returns (process, ':N')."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', screen, '-nolisten', 'tcp'],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b''
    with os.fdopen(read, 'rb') as pipe:
        while not number.endswith(b'\n'):
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    return xvfb, ':' + number.decode().strip()


def windows_path(path):
    """The Unix path as the Windows program sees it (Wine's drive Z: is the root)."""
    return 'Z:' + path.replace('/', '\\')


def events(path):
    try:
        with open(path, encoding='utf-8') as f:
            return [line.split() for line in f.read().splitlines() if line]
    except FileNotFoundError:
        return []


def first(lines, kind):
    return next((line for line in lines if line[0] == kind), None)


def wait_for(predicate, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(0.1)
    return predicate()


class Wine:
    def __init__(self, program, prefix, display):
        self.program = program
        self.env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG='-all', DISPLAY=display,
                        # No installer dialogs for .NET or the HTML engine in a fresh prefix.
                        WINEDLLOVERRIDES='mscoree,mshtml=')

    def run(self, *args, **kwargs):
        return subprocess.run([self.program, *args], env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=120, **kwargs)

    def set_dword(self, key, name, value):
        self.run('reg', 'add', key, '/v', name, '/t', 'REG_DWORD', '/d', str(value), '/f', check=True)

    def stop(self):
        server = os.path.join(os.path.dirname(self.program), 'wineserver')
        subprocess.run([server if os.access(server, os.X_OK) else 'wineserver', '-k'], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def run_window(wine, bundle, probe, work, dpi, light):
    """Opens the host with the probe's dwmapi beside it, closes it with Alt+F4; checks both."""
    label = f'{dpi} DPI'
    wine.set_dword(r'HKCU\Control Panel\Desktop', 'LogPixels', dpi)
    wine.set_dword(THEME_KEY, 'AppsUseLightTheme', 1 if light else 0)
    copy = os.path.join(work, f'bundle-{dpi}')
    shutil.copytree(bundle, copy)
    shutil.copy(os.path.join(probe, 'dwmapi.dll'), copy)
    log = os.path.join(work, f'events-{dpi}.txt')
    env = dict(wine.env, ZANDREL_STUB_EVENTS=windows_path(log), WINEDLLOVERRIDES=wine.env['WINEDLLOVERRIDES'] + ';dwmapi=n')
    host = subprocess.Popen([wine.program, os.path.join(copy, 'zandrel.exe'), *ARGUMENTS], cwd=copy, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    shown = wait_for(lambda: first(events(log), 'shown') is not None, 60)
    check(shown, f'{label}: the window opens')
    if not shown:
        host.kill()
        return
    lines = events(log)
    create, frame, after = first(lines, 'create'), first(lines, 'frame'), first(lines, 'shown')
    scale = dpi / 96
    expected = [int(10 * scale), int(10 * scale), int(1280 * scale), int(720 * scale)]
    title = bytes.fromhex(frame[7]).decode('utf-8') if frame[7] != '-' else ''
    check(title == TITLE, f'{label}: title "{TITLE}"', title)
    check([int(v) for v in frame[2:6]] == expected,
          f'{label}: outer window {expected[2]}x{expected[3]} at {expected[0]},{expected[1]}', ' '.join(frame[2:6]))
    check(frame[1] == '0' and after[1] == '1', f'{label}: hidden until the first frame, shown after it',
          f'before {frame[1]}, after {after[1]}')
    received = [bytes.fromhex(a).decode('utf-8') if a != '-' else '' for a in create[4:]]
    check(create[3] == str(len(ARGUMENTS)) and received == ARGUMENTS,
          f'{label}: arguments reach the library as UTF-8', repr(received))
    theme = [line for line in lines if line[0] == 'titlebar' and line[1] == str(DWMWA_USE_IMMERSIVE_DARK_MODE)]
    want = '0' if light else '1'
    check(bool(theme) and theme[-1][2] == want,
          f'{label}: AppsUseLightTheme {1 if light else 0} asks for a {"light" if light else "dark"} title bar',
          repr(theme))

    # Alt+F4 as a user presses it, on the window Wine made for the host.
    xdotool = ['xdotool']
    found = subprocess.run(xdotool + ['search', '--sync', '--name', f'^{TITLE}$'], env=wine.env,
                           capture_output=True, text=True, timeout=30)
    window = found.stdout.split()[0] if found.stdout.split() else None
    if window:
        subprocess.run(xdotool + ['windowfocus', '--sync', window], env=wine.env, timeout=30)
        subprocess.run(xdotool + ['key', '--clearmodifiers', 'alt+F4'], env=wine.env, timeout=30)
    try:
        code = host.wait(timeout=30)
    except subprocess.TimeoutExpired:
        host.kill()
        code = None
    check(code == 0 and first(events(log), 'destroy') is not None,
          f'{label}: Alt+F4 closes the window, the engine is released, exit code 0', f'exit code {code}')


def run_missing_library(wine, bundle, work):
    """No data\\app.dll beside the executable; an app.dll and data\\app.dll in the working
    directory, which must never be loaded."""
    copy = os.path.join(work, 'bundle-missing')
    shutil.copytree(bundle, copy)
    os.remove(os.path.join(copy, 'data', 'app.dll'))
    planted = os.path.join(work, 'planted')
    os.makedirs(os.path.join(planted, 'data'))
    for target in ('app.dll', os.path.join('data', 'app.dll')):
        shutil.copy(os.path.join(bundle, 'data', 'app.dll'), os.path.join(planted, target))
    log = os.path.join(work, 'events-missing.txt')
    env = dict(wine.env, ZANDREL_STUB_EVENTS=windows_path(log))
    try:
        done = subprocess.run([wine.program, os.path.join(copy, 'zandrel.exe')], cwd=planted, env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
        code, message = done.returncode, done.stderr.decode('utf-8', 'replace')
    except subprocess.TimeoutExpired:
        code, message = None, 'still running after 60 s (a dialog?)'
    check(code == 1, 'missing data\\app.dll: exit code 1 without hanging', f'exit code {code}: {message.strip()}')
    check('Failed to create view controller.' in message, 'missing data\\app.dll: "Failed to create view controller."',
          message.strip())
    check(not events(log), 'an app.dll in the working directory is never loaded', repr(events(log)))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    bundle, probe = (os.path.abspath(p) for p in sys.argv[1:])
    program = wine_program()
    if not program:
        sys.exit('wine: wine64 is not installed (scripts/bootstrap installs it)')
    version = subprocess.run([program, '--version'], capture_output=True, text=True).stdout.strip()
    print(f'wine: {version}')
    xvfb, display = start_display()
    work = tempfile.mkdtemp(prefix='zandrel-wine-')
    wine = Wine(program, os.path.join(work, 'prefix'), display)
    try:
        wine.run('wineboot', '-i', check=True)
        run_window(wine, bundle, probe, work, dpi=96, light=False)
        run_window(wine, bundle, probe, work, dpi=144, light=True)
        run_missing_library(wine, bundle, work)
    finally:
        wine.stop()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        sys.exit(f'wine: {len(failures)} check(s) failed')


if __name__ == '__main__':
    main()

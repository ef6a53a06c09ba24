#!/usr/bin/env python3
"""Runs the Windows client bundle under Wine on a virtual display against the stand-in backend on
loopback, as a user would: the splash, the onboarding (skipped with "Atla") and the role selection
(the "Kreş Yönetimi" card) lead to the login, kres@demo.zivezov signs in, and the dashboard asks
the backend for its figures; the client's own title bar maximises the window to the screen and
restores it; Alt+F4 ends the process with exit code 0. A second start at 144 DPI opens the window
scaled and restores the remembered sign-in from the credential store without a new login. Every
step leaves a screenshot in WORK.
Prints one line per check with the seconds it took; exits non-zero when one fails.
Usage: check_client.py BUNDLE STANDIN_BACKEND WORK"""
import os
import re
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_wine import TITLE, Wine, check, failures, start_display, wait_for, wine_program  # noqa: E402

SCREEN = (2560, 1600)
USER = 'kres@demo.zivezov'
PASSWORD = 'demo1234'
# The client's title bar: 40 px high, its buttons 46 px wide, the maximise button second from
# the right; the host's side border is a few pixels wide.
TITLE_BAR_MIDDLE = 20
MAXIMISE_FROM_RIGHT = 69
SIDE_BORDER = 4


class Screen:
    def __init__(self, env, work):
        self.env = env
        self.work = work

    def xdotool(self, *args):
        return subprocess.run(['xdotool', *args], env=self.env, capture_output=True, text=True, timeout=30).stdout

    def window(self):
        found = self.xdotool('search', '--onlyvisible', '--name', f'^{TITLE}$').split()
        return found[0] if found else None

    def geometry(self, window):
        values = dict(re.findall(r'^(\w+)=(-?\d+)$', self.xdotool('getwindowgeometry', '--shell', window), re.MULTILINE))
        return tuple(int(values.get(k, 0)) for k in ('X', 'Y', 'WIDTH', 'HEIGHT'))

    def click(self, x, y):
        self.xdotool('mousemove', '--sync', str(x), str(y))
        self.xdotool('click', '1')

    def shot(self, name):
        """A screenshot of the whole display; returns its path."""
        path = os.path.join(self.work, f'{name}.png')
        subprocess.run(['import', '-window', 'root', path], env=self.env, capture_output=True, timeout=60)
        return path


def colours(path):
    out = subprocess.run(['convert', path, '-format', '%k', 'info:'], capture_output=True, text=True).stdout
    return int(out.strip() or 0)


def differ(first, second):
    """True when the two screenshots differ in more than a few pixels (a caret blinks)."""
    done = subprocess.run(['compare', '-metric', 'AE', first, second, 'null:'], capture_output=True, text=True)
    try:
        return float(done.stderr.split()[0]) > 500
    except (IndexError, ValueError):
        return False


def requests(log):
    try:
        with open(log, encoding='utf-8', errors='replace') as f:
            return f.read()
    except FileNotFoundError:
        return ''


def timed(what, started):
    return f'{what} [{time.monotonic() - started:.1f} s]'


def start_backend(program, work):
    log = os.path.join(work, 'standin.log')
    out = open(log, 'w', encoding='utf-8')
    backend = subprocess.Popen([program, '--port', '0'], stdout=out, stderr=subprocess.STDOUT)
    listening = None

    def address():
        nonlocal listening
        match = re.search(r'listening on (http://127\.0\.0\.1:\d+/api)', requests(log))
        listening = match.group(1) if match else None
        return listening is not None

    wait_for(address, 30)
    return backend, listening, log


def start_client(wine, bundle, backend_url, work, name):
    env = dict(wine.env, ZANDREL_API_BASE_URL=backend_url)
    output = open(os.path.join(work, f'{name}-output.txt'), 'wb')
    return subprocess.Popen([wine.program, os.path.join(bundle, 'zandrel.exe')], cwd=bundle, env=env, stdout=output,
                            stderr=subprocess.STDOUT)


def run(wine, bundle, backend_url, backend_log, work):
    screen = Screen(wine.env, work)
    for name, dpi, walk in (('client', 96, steps), ('client-144dpi', 144, second_start)):
        wine.set_dword(r'HKCU\Control Panel\Desktop', 'LogPixels', dpi)
        client = start_client(wine, bundle, backend_url, work, name)
        try:
            walk(screen, client, backend_log)
        finally:
            if client.poll() is None:
                client.kill()
                client.wait()


def open_window(screen, client, label=''):
    """The client's window once it is visible, or None (the check says why)."""
    t = time.monotonic()
    window = None

    def shown():
        nonlocal window
        window = screen.window()
        return window is not None

    visible = wait_for(lambda: client.poll() is not None or shown(), 120) and window is not None
    check(visible, timed(f'{label}the window opens', t), f'exit code {client.poll()}')
    return window if visible else None


def close_with_alt_f4(screen, client, window, label=''):
    t = time.monotonic()
    screen.xdotool('windowfocus', '--sync', window)
    screen.xdotool('key', '--clearmodifiers', 'alt+F4')
    try:
        code = client.wait(timeout=30)
    except subprocess.TimeoutExpired:
        code = None
    check(code == 0, timed(f'{label}Alt+F4 ends the client with exit code 0', t), f'exit code {code}')


def second_start(screen, client, backend_log):
    """At 144 DPI: the window scaled by the monitor's DPI, and the sign-in "Beni Hatırla" kept in
    the credential store restored without a new login."""
    label = '144 DPI, second start: '
    logins = requests(backend_log).count('POST /api/auth/login')
    figures = requests(backend_log).count('GET /api/kres/istatistik/ozet.php -> 200')
    window = open_window(screen, client, label)
    if not window:
        return
    geometry = screen.geometry(window)
    check(geometry == (15, 15, 1920, 1080), f'{label}the outer window is 1920x1080 at 15,15', repr(geometry))
    t = time.monotonic()
    restored = wait_for(lambda: requests(backend_log).count('GET /api/kres/istatistik/ozet.php -> 200') > figures, 60)
    time.sleep(3)
    screen.shot('8-second-start-144dpi')
    check(restored and requests(backend_log).count('POST /api/auth/login') == logins,
          timed(f'{label}the remembered sign-in opens the dashboard without a new login', t))
    close_with_alt_f4(screen, client, window, label)


def steps(screen, client, backend_log):
    window = open_window(screen, client)
    if not window:
        return
    t = time.monotonic()
    splash = os.path.join(screen.work, '1-splash.png')
    drawn = wait_for(lambda: colours(screen.shot('1-splash')) > 50, 20)
    check(drawn, timed('the splash is drawn', t), 'the window stays empty')
    x, y, width, height = screen.geometry(window)
    check((x, y, width, height) == (10, 10, 1280, 720), 'the outer window is 1280x720 at 10,10',
          repr((x, y, width, height)))

    # The splash leads to the onboarding by itself.
    t = time.monotonic()
    time.sleep(8)
    onboarding = screen.shot('2-onboarding')
    check(differ(splash, onboarding), timed('the onboarding follows the splash', t))

    t = time.monotonic()
    screen.click(x + width // 2, y + height - 30)
    time.sleep(3)
    roles = screen.shot('3-role-selection')
    check(differ(onboarding, roles), timed('"Atla" leads to the role selection', t))

    t = time.monotonic()
    screen.click(x + width * 66 // 100, y + height * 44 // 100)
    time.sleep(3)
    login = screen.shot('4-login')
    check(differ(roles, login), timed('the Kreş card leads to the login', t))

    t = time.monotonic()
    screen.xdotool('type', '--delay', '30', USER)
    screen.xdotool('key', 'Tab')
    screen.xdotool('type', '--delay', '30', PASSWORD)
    screen.xdotool('key', 'Return')
    signed_in = wait_for(lambda: 'POST /api/auth/login -> 200' in requests(backend_log), 60)
    check(signed_in, timed(f'{USER} signs in against the stand-in', t))
    t = time.monotonic()
    figures = wait_for(lambda: 'GET /api/kres/istatistik/ozet.php -> 200' in requests(backend_log), 60)
    time.sleep(3)
    dashboard = screen.shot('5-dashboard')
    check(figures and differ(login, dashboard), timed('the dashboard asks for its figures and shows them', t))
    if not signed_in:
        return

    t = time.monotonic()
    before = screen.geometry(window)
    screen.click(x + width - SIDE_BORDER - MAXIMISE_FROM_RIGHT, y + TITLE_BAR_MIDDLE)

    def fills():
        gx, gy, gw, gh = screen.geometry(window)
        return gx <= 0 and gy <= 0 and gx + gw >= SCREEN[0] and gy + gh >= SCREEN[1]

    maximised = wait_for(fills, 15)
    time.sleep(1)
    screen.shot('6-maximised')
    check(maximised, timed('the title bar\'s maximise button fills the screen', t), repr(screen.geometry(window)))
    if maximised:
        t = time.monotonic()
        screen.click(SCREEN[0] - MAXIMISE_FROM_RIGHT, TITLE_BAR_MIDDLE)
        restored = wait_for(lambda: screen.geometry(window) == before, 15)
        time.sleep(1)
        screen.shot('7-restored')
        check(restored, timed('the same button restores the window', t),
              f'{screen.geometry(window)} instead of {before}')

    close_with_alt_f4(screen, client, window)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    bundle, standin, work = (os.path.abspath(p) for p in sys.argv[1:])
    program = wine_program()
    if not program:
        sys.exit('wine: wine64 is not installed (scripts/bootstrap installs it)')
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    xvfb, display = start_display(f'{SCREEN[0]}x{SCREEN[1]}x24')
    wine = Wine(program, os.path.join(work, 'prefix'), display)
    backend, url, log = start_backend(standin, work)
    try:
        check(url is not None, 'the stand-in backend listens on loopback', requests(log).strip())
        if url:
            t = time.monotonic()
            wine.run('wineboot', '-i', check=True)
            # There is no window manager on the virtual display: Wine places, maximises and frames
            # the windows itself, as Windows does, and X shows the whole window.
            for name in ('Managed', 'Decorated'):
                wine.run('reg', 'add', r'HKCU\Software\Wine\X11 Driver', '/v', name, '/t', 'REG_SZ', '/d', 'N',
                         '/f', check=True)
            print(timed('wine: prefix ready', t))
            run(wine, bundle, url, log, work)
    finally:
        wine.stop()
        backend.terminate()
        backend.wait()
        xvfb.terminate()
        xvfb.wait()
    print(f'wine: screenshots in {work}')
    if failures:
        sys.exit(f'wine: {len(failures)} check(s) failed')


if __name__ == '__main__':
    main()

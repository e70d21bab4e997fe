#!/usr/bin/python3
# The web build's game in Debian's headless Chromium on SwiftShader, served on 127.0.0.1 by the test itself.
# Debian's python, /usr/bin/python3, is named on purpose: another python first on the path lacks selenium.
#
#   web_test.py --site SITE --desktop-game GAME --shots FOLDER TEST
#
# TEST is one row of the tables below (web_test.py --list names them). A failure keeps the browser's last
# screen and its console in FOLDER/TEST/.
import argparse
import hashlib
import io
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

from PIL import Image, ImageChops, ImageDraw
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'web'))
import serve  # noqa: E402

PICTURE = (1024, 768)
# Where things lie in the 1024x768 picture: the main menu's start button, and the twenty cards' centres
# (four rows of five) as they lie before any zoom.
START_BUTTON = (512, 255)
CARD_COLUMNS = (121, 304, 486, 668, 850)
CARD_ROWS = (140, 322, 505, 687)
# The main menu's title, which WebGL 1 samples without mipmaps (as the forced es2 path does on the desktop).
TITLE_BOX = (112, 40, 912, 230)
# The status strip, whose seconds go on.
STRIP_BOX = (790, 0, 1010, 50)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, test, seconds=60, every=0.1):
    deadline = time.monotonic() + seconds
    while True:
        value = test()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f'waited {seconds} s for {what}')
        time.sleep(every)


# --- Comparing pictures ------------------------------------------------------------------------------------

def difference(a, b, mask=None):
    """The largest channel difference and the share of pixels beyond 3 levels, outside `mask` (a box)."""
    check(a.size == b.size, f'pictures of {a.size} and {b.size}')
    diff = ImageChops.difference(a.convert('RGB'), b.convert('RGB'))
    if mask:
        ImageDraw.Draw(diff).rectangle(mask, fill=(0, 0, 0))
    largest = max(high for _, high in diff.getextrema())
    channel = diff.split()
    worst = ImageChops.lighter(ImageChops.lighter(channel[0], channel[1]), channel[2])
    beyond = sum(worst.point(lambda v: 255 if v > 3 else 0).histogram()[255:])
    return largest, beyond / (a.size[0] * a.size[1])


def within_tolerance(a, b, mask=None):
    """Every pixel within 8 levels and at most 0.5 % of them beyond 3: SwiftShader and llvmpipe filter
    textures a little differently."""
    largest, share = difference(a, b, mask)
    return largest <= 8 and share <= 0.005, f'largest difference {largest}, {share * 100:.2f} % beyond 3'


# --- The desktop game's pictures ---------------------------------------------------------------------------

def start_xvfb(logs):
    """A 1024x768 Xvfb on a display number it takes itself, told through a pipe once it listens: two tests
    starting at once, each looking for a free number first, took the same one and shot each other's game.
    Tried once more when it names no display; each try's output is kept in `logs`."""
    os.makedirs(logs, exist_ok=True)
    said = []
    for attempt in (1, 2):
        log_path = os.path.join(logs, f'xvfb-{os.getpid()}-try{attempt}.log')
        read, write = os.pipe()
        with open(log_path, 'wb') as log:
            xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '1024x768x24', '-noreset',
                                     '-nolisten', 'tcp'], pass_fds=(write,), stdout=log, stderr=log)
        os.close(write)
        with os.fdopen(read) as told:
            number = told.readline().strip() if select.select([told], [], [], 20)[0] else ''
        if number.isdigit():
            return xvfb, f':{number}'
        xvfb.kill()
        xvfb.wait()
        said.append(f'try {attempt}: status {xvfb.returncode}, log {log_path}')
    raise Failure('Xvfb started no display: ' + '; '.join(said))


def xwd_picture(display):
    """The whole X screen, from xwd's 32-bit ZPixmap."""
    data = subprocess.run(['xwd', '-root', '-silent', '-display', display], check=True,
                          capture_output=True).stdout
    field = lambda i: int.from_bytes(data[i * 4:i * 4 + 4], 'big')  # noqa: E731
    header, width, height = field(0), field(4), field(5)
    byte_order, bits, line, colours = field(7), field(11), field(12), field(19)
    check(bits == 32, f'xwd gave {bits} bits a pixel')
    pixels = data[header + colours * 12:]
    return Image.frombytes('RGB', (width, height), pixels[:line * height], 'raw',
                           'BGRX' if byte_order == 0 else 'XRGB', line)


def desktop_menu(game, path, cache):
    """The desktop game's main menu on `path` (es3 or es2) on a 1024x768 Xvfb, kept per game build."""
    key = hashlib.sha256(open(game, 'rb').read()).hexdigest()[:16]
    kept = os.path.join(cache, f'desktop-menu-{path}-{key}.png')
    if os.path.exists(kept):
        return Image.open(kept).convert('RGB')
    xvfb, display = start_xvfb(os.path.join(cache, 'logs'))
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER='x11', LIBGL_ALWAYS_SOFTWARE='1',
               CIMERPAR_GL=path, MESA_GLES_VERSION_OVERRIDE={'es3': '3.0', 'es2': '2.0'}[path])
    running = None
    try:
        running = subprocess.Popen([game], env=env, cwd=os.path.dirname(game), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        # The menu stands still: two screens a second apart alike, and not black.
        last = None

        def settled():
            nonlocal last
            check(running.poll() is None, f'the desktop game ended with {running.returncode}')
            shot = xwd_picture(display)
            same = last is not None and difference(shot, last)[0] == 0 and shot.getbbox() is not None
            last = shot
            return shot if same else None
        shot = wait_for('the desktop game\'s main menu', settled, 120, 1.0)
    finally:
        if running:
            running.kill()
            running.wait()
        xvfb.kill()
        xvfb.wait()
    os.makedirs(cache, exist_ok=True)
    part = f'{kept}.{os.getpid()}.png'
    shot.save(part)
    os.replace(part, kept)
    return shot


# --- The browser -------------------------------------------------------------------------------------------

class Page:
    """Chromium headless with the site open, at a page size and pixel ratio of the test's choosing."""

    def __init__(self, site_url, profile, flags=(), size=PICTURE, ratio=1, mobile=False, query=''):
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for flag in ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                     '--user-data-dir=' + profile, '--no-first-run', '--disable-extensions',
                     '--disable-background-timer-throttling', '--window-size=1400,1000', *flags]:
            options.add_argument(flag)
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        self.console = []
        self.size = size
        self.ratio = ratio
        # --window-size gives a smaller page than it names: the page's size is set through the protocol.
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': size[0], 'height': size[1], 'deviceScaleFactor': ratio, 'mobile': mobile})
        if mobile:
            self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
        self.url = site_url + query
        self.driver.get(self.url)

    def close(self):
        self.driver.quit()

    def logs(self):
        self.console += [entry['message'] for entry in self.driver.get_log('browser')]
        return self.console

    def script(self, text, *args):
        return self.driver.execute_script(text, *args)

    def frames(self, count=1):
        """Waits until the browser has run `count` more animation frames."""
        self.driver.set_script_timeout(60)
        self.driver.execute_async_script(
            'const done = arguments[1]; let left = arguments[0];'
            'const next = () => (--left <= 0 ? done() : requestAnimationFrame(next));'
            'requestAnimationFrame(next);', count)

    def first_frame(self, seconds=120):
        wait_for('the first frame', lambda: self.script(
            'return performance.getEntriesByName("cimerpar-first-frame").length > 0'
            ' || !document.getElementById("ended").hidden'), seconds)
        check(self.script('return document.getElementById("ended").hidden'), 'the game ended at once: '
              + self.ended_text())
        # The page's full-screen control lies over a 4:3 picture's corner; the pictures compared are the game's.
        self.script('document.getElementById("fullscreen").style.visibility = "hidden"')

    def ended_text(self):
        return self.script('return document.getElementById("ended-text").textContent')

    def shot(self):
        """The page as drawn, in device pixels."""
        png = self.driver.execute_cdp_cmd('Page.captureScreenshot', {'format': 'png'})['data']
        import base64
        return Image.open(io.BytesIO(base64.b64decode(png))).convert('RGB')

    def picture_box(self):
        """Where the 1024x768 picture shows on the page, in CSS pixels: x, y, scale."""
        width, height = self.size
        scale = min(width / PICTURE[0], height / PICTURE[1])
        return (width - PICTURE[0] * scale) / 2, (height - PICTURE[1] * scale) / 2, scale

    def page_point(self, x, y):
        left, top, scale = self.picture_box()
        return left + x * scale, top + y * scale

    def picture(self):
        """The picture's part of the screenshot, scaled to 1024x768 where the page shows it larger or smaller."""
        left, top, scale = self.picture_box()
        box = tuple(round(v * self.ratio) for v in (left, top, left + PICTURE[0] * scale, top + PICTURE[1] * scale))
        part = self.shot().crop(box)
        return part if part.size == PICTURE else part.resize(PICTURE, Image.BILINEAR)

    def click(self, x, y):
        """A left click at picture pixel (x, y), held over a few frames."""
        px, py = self.page_point(x, y)
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(round(px), round(py))
        actions.pointer_action.pointer_down()
        actions.pointer_action.pause(0.15)
        actions.pointer_action.pointer_up()
        actions.perform()

    def tap(self, x, y):
        """A touch tap at picture pixel (x, y), through the browser's protocol."""
        px, py = self.page_point(x, y)
        point = {'x': px, 'y': py}
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [point]})
        time.sleep(0.15)
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def hold(self, key, seconds=0.4):
        """Holds a key across several frames: a key tapped between two frames is missed, as keys are sampled
        once a frame."""
        ActionChains(self.driver).key_down(key).pause(seconds).key_up(key).perform()

    def wheel(self, delta_y, x=512, y=384):
        px, py = self.page_point(x, y)
        self.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {
            'type': 'mouseWheel', 'x': px, 'y': py, 'deltaX': 0, 'deltaY': delta_y})


# --- What the game shows -----------------------------------------------------------------------------------

def card_backs_showing(picture):
    """How many of the twenty card places show the first card back's red, left of their centre, where a
    face shows its light ground."""
    count = 0
    for y in CARD_ROWS:
        for x in CARD_COLUMNS:
            r, g, b = picture.getpixel((x - 75, y + 30))
            count += r > 120 and g < 70 and b < 70
    return count


def wait_for_menu(page, reference, mask, seconds=60):
    result = {}

    def matches():
        picture = page.picture()
        ok, said = within_tolerance(picture, reference, mask)
        result['last'] = (picture, said)
        return ok
    try:
        wait_for('the main menu to match the desktop game\'s', matches, seconds, 0.5)
    except Failure:
        picture, said = result['last']
        raise Failure('the main menu differs from the desktop game\'s: ' + said)


def deal_and_turn(page, press):
    """Starts a game with `press` on the start button; twenty face-down cards show, and a click turns one."""
    press(*START_BUTTON)
    wait_for('twenty face-down cards', lambda: card_backs_showing(page.picture()) == 20, 60, 0.5)
    page.click(CARD_COLUMNS[0], CARD_ROWS[0])
    wait_for('the card to turn', lambda: card_backs_showing(page.picture()) == 19, 60, 0.5)


def quit_with_k(page):
    page.hold('k', 0.5)
    wait_for('the page to say the game ended', lambda: not page.script(
        'return document.getElementById("ended").hidden'), 30)
    check(page.script('return document.getElementById("ended").dataset.status') == '0',
          'the game did not end with status 0: ' + page.ended_text())


# --- The tests ---------------------------------------------------------------------------------------------

def graphics_path_test(flags, query, path):
    def test(run):
        reference = desktop_menu(run.desktop_game, path, run.cache)
        page = run.page(flags=flags, query=query)
        page.first_frame()
        mask = TITLE_BOX if path == 'es2' else None
        wait_for(f'the console to name the {path} path', lambda: any(
            f'cimerpar: OpenGL path {path}:' in line for line in page.logs()), 30)
        wait_for_menu(page, reference, mask)
        deal_and_turn(page, page.click)
        # Esc, then I, held: the leave question, answered yes, and the main menu again.
        page.hold(Keys.ESCAPE)
        page.frames(5)
        page.hold('i')
        wait_for_menu(page, reference, mask)
        quit_with_k(page)
    return test


def page_size_test(size, ratio):
    def test(run):
        page = run.page(size=size, ratio=ratio, mobile=True)
        page.first_frame()
        drawn = page.script('const c = document.getElementById("canvas"); return [c.width, c.height]')
        check(drawn == [round(size[0] * ratio), round(size[1] * ratio)],
              f'the canvas draws {drawn} pixels for a {size} page at ratio {ratio}')
        deal_and_turn(page, page.tap)
    return test


def no_webgl_test(run):
    """The player reads in Hungarian that the browser draws no WebGL and what to do; the technical line stays
    beneath, smaller, and in the console; a screen reader hears the words, and the restart button has the
    keyboard."""
    page = run.page(flags=['--disable-3d-apis'])
    wait_for('the page to say the game ended', lambda: not page.script(
        'return document.getElementById("ended").hidden'), 60)
    text = page.ended_text()
    for words in ('WebGL', 'másik böngésző', 'hardveres gyorsítás'):
        check(words in text, f'the page does not say "{words}": {text}')
    check('cimerpar' not in text and 'OpenGL' not in text, 'the player\'s words hold the technical line: ' + text)
    line, smaller = page.script(
        'const line = document.getElementById("ended-line"), words = document.getElementById("ended-text");'
        'return [line.hidden ? "" : line.textContent,'
        ' parseFloat(getComputedStyle(line).fontSize) < parseFloat(getComputedStyle(words).fontSize)]')
    check(line.startswith('cimerpar: ') and 'OpenGL context' in line, 'the technical line beneath: ' + line)
    check(smaller, 'the technical line is not smaller than the player\'s words')
    check(any(line in entry for entry in page.logs()), 'the console has no failure line')
    check(said_lines(page)[-1:] == [text], f'the live region says {said_lines(page)}')
    check(page.script('return document.activeElement.id') == 'restart', 'the restart button has no focus')


def installable_offline_test(run):
    """The browser offers to install the game (manifest, icons, full screen, service worker), and after one
    visit a reload with the network cut plays."""
    page = run.page()
    page.first_frame()
    # The service worker has kept every file once it is active.
    page.driver.set_script_timeout(120)
    page.driver.execute_async_script(
        'const done = arguments[0]; navigator.serviceWorker.ready.then(() => done(true));')
    errors = page.driver.execute_cdp_cmd('Page.getInstallabilityErrors', {})['installabilityErrors']
    check(errors == [], f'the browser would not install the game: {errors}')
    manifest = page.driver.execute_cdp_cmd('Page.getAppManifest', {})
    check(not manifest['errors'] and '"fullscreen"' in manifest['data'], f'the manifest: {manifest}')
    page.driver.set_network_conditions(offline=True, latency=0, download_throughput=0, upload_throughput=0)
    run.server.shutdown()
    page.driver.refresh()
    page.first_frame()
    deal_and_turn(page, page.click)


def first_visit_test(run):
    """A first visit fetches the program and its pictures once each, beside each other from the page's start
    (the page's preloads are the requests the program makes), brotli-packed, the WebAssembly compiled as it
    streams in; the service worker comes after the first frame, so it fetches nothing a second time. Then
    the game plays offline."""
    page = run.page()
    page.first_frame()
    check(page.script('return navigator.serviceWorker.controller') is None,
          'a service worker answered the first visit')
    files = page.script(
        'return performance.getEntriesByType("resource").map((r) => '
        '[r.name.split("/").pop(), r.initiatorType, r.transferSize, r.decodedBodySize])')
    for name in ('cimerpar.js', 'cimerpar.wasm', 'cimerpar.data'):
        fetched = [f for f in files if f[0] == name]
        check(len(fetched) == 1, f'{name} was fetched {len(fetched)} times: {fetched}')
        _, initiator, sent, body = fetched[0]
        packed = os.path.getsize(os.path.join(run.site, name + '.br'))
        check(sent < body and abs(sent - packed) < 1024, f'{name}: {sent} bytes sent for {body}, not its .br copy')
        # Asked for by the page's preload, not later by the program: by what asked, not by when, which a busy
        # machine moves.
        check(initiator == 'link', f'{name} was asked for by {initiator}, not by the page\'s preload')
    page.frames(30)
    said = '\n'.join(page.logs())
    for warning in ('preloaded using link preload but not used', 'wasm streaming compile failed'):
        check(warning not in said, f'the console says: {warning}')
    page.driver.set_script_timeout(120)
    page.driver.execute_async_script(
        'const done = arguments[0]; navigator.serviceWorker.ready.then(() => done(true));')
    for name in ('cimerpar.wasm', 'cimerpar.data'):
        sent = [status for path, status in run.server.answers if path == '/' + name and status == 200]
        check(len(sent) == 1, f'{name} was sent whole {len(sent)} times: {run.server.answers}')
    page.driver.set_network_conditions(offline=True, latency=0, download_throughput=0, upload_throughput=0)
    run.server.shutdown()
    page.driver.refresh()
    page.first_frame()
    deal_and_turn(page, page.click)


def wheel_test(run):
    """Three notches of a mouse wheel zoom out as three; a trackpad's burst of small deltas by one a 100
    pixels. (From the start the camera can only move back: towards the player, positive deltas.)"""
    zoomed = {}
    for name, deltas in (('notches', [100] * 3), ('trackpad', [4] * 75)):
        page = run.page()
        page.first_frame()
        page.click(*START_BUTTON)
        wait_for('twenty face-down cards', lambda: card_backs_showing(page.picture()) == 20, 60, 0.5)
        page.click(1010, 760)  # the backdrop: the pointer is over the picture
        page.frames(5)
        before = page.picture()
        for delta in deltas:
            page.wheel(delta)
        page.frames(10)
        zoomed[name] = page.picture()
        check(difference(before, zoomed[name], STRIP_BOX)[1] > 0.2, f'the {name} did not zoom')
        run.keep(zoomed[name], name)
        page.close()
    ok, said = within_tolerance(zoomed['notches'], zoomed['trackpad'], STRIP_BOX)
    check(ok, 'a trackpad burst of 300 pixels does not zoom as three notches do: ' + said)


def file_not_loaded_test(run):
    """A file of the game that does not arrive: the player is told to load the page again, with the line
    beneath."""
    page = run.page(query='nothing-here')  # a page of the site's server with no service worker yet
    page.driver.execute_cdp_cmd('Network.enable', {})
    page.driver.execute_cdp_cmd('Network.setBlockedURLs', {'urls': ['*/cimerpar.data']})
    page.driver.get(run.url)
    wait_for('the page to say the game ended', lambda: not page.script(
        'return document.getElementById("ended").hidden'), 60)
    text = page.ended_text()
    check('nem töltődött be' in text and 'Töltsd be újra' in text, 'the page says: ' + text)
    line = page.script('return document.getElementById("ended-line").textContent')
    check('cimerpar.data' in line, 'the technical line does not name the file: ' + line)


# --- The page's controls, the keyboard and a screen reader ----------------------------------------------------

# The leave question's "Igen" tile in the 1024x768 picture.
YES_TILE = (428, 394)


def said_lines(page):
    """The live region's lines, the last the newest."""
    return page.script('return [...document.getElementById("said").children].map((line) => line.textContent)')


def record_said(page):
    """From now on every line the live region gets is kept in window.saidSoFar, however many follow."""
    page.script('window.saidSoFar = [];'
                'new MutationObserver((changes) => changes.forEach((change) => change.addedNodes.forEach('
                '(node) => window.saidSoFar.push(node.textContent))))'
                '.observe(document.getElementById("said"), {childList: true});')


def wait_said(page, what, test, seconds=30):
    return wait_for(what, lambda: test(page.script('return window.saidSoFar')), seconds, 0.1)


def active_id(page):
    return page.script('return document.activeElement ? document.activeElement.id : ""')


def shown(page, element_id):
    return page.script(f'return !document.getElementById("{element_id}").hidden')


def element_box(page, element_id):
    """The element's box on the page, CSS pixels: left, top, width, height."""
    return page.script(f'const r = document.getElementById("{element_id}").getBoundingClientRect();'
                       'return [r.left, r.top, r.width, r.height]')


def tap_element(page, element_id):
    """A touch tap in the middle of a page element."""
    left, top, width, height = element_box(page, element_id)
    point = {'x': left + width / 2, 'y': top + height / 2}
    page.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [point]})
    time.sleep(0.15)
    page.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})


def wait_still(page):
    """Until the picture, but for the strip's seconds, stands still between two looks."""
    last = [None]

    def still():
        picture = page.picture()
        same = last[0] is not None and difference(picture, last[0], STRIP_BOX)[0] == 0
        last[0] = picture
        return same
    wait_for('the picture to stand still', still, 30, 0.2)


def show_fullscreen_control(page):
    """first_frame hides the full-screen button for the pictures' sake; the keyboard's tests need it."""
    page.script('document.getElementById("fullscreen").style.visibility = ""')


def keyboard_focus_test(run):
    """From the page's load the canvas has the keyboard; Tab leaves it for the full-screen button and Shift+Tab
    comes back; Enter on the button does nothing in the game; a click on the picture brings the keyboard back;
    a screen reader finds the canvas as an application with its keyboard sentence, and the live region."""
    page = run.page()
    page.first_frame()
    show_fullscreen_control(page)
    check(active_id(page) == 'canvas', f'the keyboard is on "{active_id(page)}" at the start, not the canvas')
    nodes = page.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
    canvas = [node for node in nodes if node.get('role', {}).get('value') == 'application']
    check(len(canvas) == 1, f'{len(canvas)} nodes are applications')
    label = canvas[0].get('name', {}).get('value', '')
    for words in ('nyil', 'Enter', 'szóköz', 'Esc', 'Tab'):
        check(words in label, f'the canvas\'s label does not name "{words}": {label}')
    live = [node for node in nodes if any(
        prop['name'] == 'live' and prop['value'].get('value') == 'polite' for prop in node.get('properties', []))]
    check(live, 'the accessibility tree has no polite live region')

    ActionChains(page.driver).send_keys(Keys.TAB).perform()
    check(active_id(page) == 'fullscreen', f'Tab went to "{active_id(page)}", not the full-screen button')
    # K ends the program from the main menu, but only from the canvas.
    page.hold('k')
    page.frames(10)
    check(page.script('return document.getElementById("ended").hidden'), 'K on the full-screen button ended the game')
    ActionChains(page.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
    check(active_id(page) == 'canvas', f'Shift+Tab went to "{active_id(page)}", not the canvas')
    # The start button has the game's focus: Enter on the canvas would start a game, on the button it must not.
    ActionChains(page.driver).send_keys(Keys.TAB).perform()
    page.hold(Keys.ENTER)
    page.frames(20)
    check(not shown(page, 'leave'), 'Enter on the full-screen button started a game')
    page.script('if (document.fullscreenElement) document.exitFullscreen()')
    page.script('document.getElementById("fullscreen").focus()')
    page.click(1010, 20)  # the backdrop, beside the title
    check(active_id(page) == 'canvas', f'a click on the picture left the keyboard on "{active_id(page)}"')


def keyboard_play_test(run):
    """Keyboard alone from the page's load: Enter starts a game, Enter turns the top-left card and, after an
    arrow, the one beside it; the live region names the screen, the focused card and the turned card's arms."""
    names_file = os.path.join(HERE, '..', '..', 'assets', 'cimerek', 'nevek.txt')
    names = set()
    if os.path.exists(names_file):
        names = {line.strip() for line in open(names_file, encoding='utf-8-sig') if line.strip()}
    is_name = (lambda text: text in names) if names else (lambda text: text.endswith('. címer'))
    page = run.page()
    page.first_frame()
    record_said(page)
    check(active_id(page) == 'canvas', 'the canvas has no keyboard focus at the start')
    page.hold(Keys.ENTER)
    wait_for('twenty face-down cards', lambda: card_backs_showing(page.picture()) == 20, 60, 0.5)
    wait_said(page, 'the live region to say "Játék"', lambda lines: 'Játék' in lines)
    wait_still(page)  # a press while a card moves does nothing
    page.hold(Keys.ENTER)
    wait_for('the top-left card to turn', lambda: card_backs_showing(page.picture()) == 19, 30, 0.3)
    first = wait_said(page, 'an arms\' name', lambda lines: [line for line in lines if is_name(line)])
    wait_still(page)
    page.hold(Keys.ARROW_RIGHT)
    wait_said(page, 'the focus on the second card', lambda lines: '1. sor, 2. lap' in lines)
    page.hold(Keys.ENTER)
    wait_said(page, 'a pair or a mismatch', lambda lines: 'Pár!' in lines or 'Nem pár.' in lines)
    turned = [line for line in page.script('return window.saidSoFar') if is_name(line)]
    check(len(turned) >= 2 and turned[0] == first[0], f'the turned cards were said as {turned}')


def touch_test(size):
    """A phone at ratio 3 with touch: the numbers in the band beside the small picture, the same as the game's
    and changed when a try ends, never over the picture; the leave control opens the leave question, and
    "Igen" in the picture goes back to the main menu."""
    def test(run):
        page = run.page(size=size, ratio=3, mobile=True)
        page.first_frame()
        check(not shown(page, 'leave') and not shown(page, 'band'), 'the main menu has the game\'s controls')
        # The deal comes between the tap and the shot that sees it, which a busy machine may take long over.
        tapped = time.monotonic()
        page.tap(*START_BUTTON)
        wait_for('twenty face-down cards', lambda: card_backs_showing(page.picture()) == 20, 60, 0.5)
        dealt = time.monotonic()
        band = lambda: page.script('return document.getElementById("band").textContent')  # noqa: E731
        check(shown(page, 'band'), 'no numbers in the band beside a picture this small')
        left, top, scale = page.picture_box()
        bx, by, bw, bh = element_box(page, 'band')
        picture = (left, top, left + PICTURE[0] * scale, top + PICTURE[1] * scale)
        check(bx >= picture[2] or by + bh <= picture[1], f'the band\'s numbers at {bx, by, bw, bh} lie over the '
              f'picture at {picture}')
        check(0 <= bx and 0 <= by and bx + bw <= size[0] + 0.5, f'the numbers at {bx, by, bw, bh} leave the page')
        check(page.script('return parseFloat(getComputedStyle(document.getElementById("band")).fontSize)') >= 16,
              'the band\'s numbers are under 16 CSS pixels')
        check(band().startswith('Próbák: 0'), 'a fresh game\'s band says ' + band())
        # The try ends when the second card has turned: its number goes to 1.
        page.tap(CARD_COLUMNS[0], CARD_ROWS[0])
        wait_for('the card to turn', lambda: card_backs_showing(page.picture()) == 19, 60, 0.3)
        wait_still(page)  # a tap while a card moves does nothing
        page.tap(CARD_COLUMNS[1], CARD_ROWS[0])
        wait_for('one try in the band', lambda: band().startswith('Próbák: 1 '), 30, 0.1)
        # The seconds go on with the game's clock from the deal.
        time.sleep(2)
        # The first game's first second counts at once.
        before = time.monotonic()
        seconds = int(re.search(r'Idő: (\d+) mp', band()).group(1))
        after = time.monotonic()
        check(before - dealt - 2 <= seconds <= after - tapped + 1,
              f'the band says {seconds} s {before - dealt:.1f} s after the deal was seen, '
              f'{after - tapped:.1f} s after the tap')

        check(shown(page, 'leave'), 'no leave control on the game screen')
        width, height = element_box(page, 'leave')[2:]
        check(width >= 44 and height >= 44, f'the leave control is {width}x{height} CSS pixels')
        check(page.script('const b = document.getElementById("leave");'
                          'return b.getAttribute("aria-label") === "Kilépés a játékból" && b.tabIndex === 0'),
              'the leave control has no label or is not reached by Tab')
        tap_element(page, 'leave')
        wait_for('the leave question', lambda: not shown(page, 'leave') and shown(page, 'band'), 30, 0.1)
        page.frames(10)
        page.tap(*YES_TILE)
        wait_for('the main menu', lambda: not shown(page, 'band') and not shown(page, 'leave'), 30, 0.1)
        wait_for('no card on the main menu', lambda: card_backs_showing(page.picture()) == 0, 30, 0.5)
    return test


def leaving_page_test(run):
    """The browser asks before leaving the page while a game is on the table (behind the leave question too),
    not in the menus or after the end. A 4:3 page shows no numbers beside the picture: it has no band. The leave
    control works from the keyboard."""
    page = run.page(size=(800, 600))
    page.first_frame()
    asks = lambda: page.script(  # noqa: E731
        'const event = new Event("beforeunload", {cancelable: true}); window.dispatchEvent(event);'
        'return event.defaultPrevented')
    check(not asks(), 'the main menu asks before the page is left')
    deal_and_turn(page, page.click)
    check(asks(), 'a game on the table is lost without a question')
    check(not shown(page, 'band'), 'a 4:3 page shows numbers beside the picture')
    # The leave control from the keyboard: Tab reaches it, Enter opens the leave question and gives the keys
    # back to the game, which answers I. An I held on the canvas and let go on the control is let go in the
    # game too: it does not answer the question as it opens.
    ActionChains(page.driver).key_down('i').pause(0.3).send_keys(Keys.TAB).pause(0.3).key_up('i').perform()
    check(active_id(page) == 'leave', f'Tab from the canvas went to "{active_id(page)}", not the leave control')
    page.hold(Keys.ENTER)
    wait_for('the leave question', lambda: not shown(page, 'leave'), 30, 0.1)
    check(active_id(page) == 'canvas', f'the keyboard is on "{active_id(page)}" over the leave question')
    page.frames(10)
    check(asks(), 'the leave question does not keep the game, or an I let go off the canvas answered it')
    page.hold('i')
    wait_for('the main menu', lambda: not asks(), 30, 0.2)
    quit_with_k(page)
    check(not asks(), 'the ended page asks before it is left')
    check(page.ended_text() == 'A játék véget ért.', 'the end says: ' + page.ended_text())
    check(said_lines(page)[-1:] == ['A játék véget ért.'], f'the live region says {said_lines(page)}')


# The page's frames counted as the game's main loop runs them, the frame a key's press came in after, and the
# frame the game ended in.
FRAME_PROBE = """
const probe = window.cimerparProbe = {frame: 0, pressed: null, ended: null};
const before = Module.preMainLoop;
Module.preMainLoop = () => { ++probe.frame; return before ? before() : undefined; };
window.addEventListener('keydown', (event) => {
  if (event.key === 'k' && probe.pressed === null) probe.pressed = probe.frame;
}, true);
const ended = Module.onGameEnded;
Module.onGameEnded = (status, line) => { probe.ended = probe.frame; ended(status, line); };
"""


def press_delay_test(run):
    """K pressed between two animation frames ends the game in the next frame's work: the frame gathers the
    input first."""
    page = run.page()
    page.first_frame()
    page.frames(5)
    page.script(FRAME_PROBE)
    page.frames(5)
    ActionChains(page.driver).key_down('k').perform()
    probe = wait_for('the game to end', lambda: page.script(
        'const p = window.cimerparProbe; return p.ended !== null ? p : null'), 30)
    ActionChains(page.driver).key_up('k').perform()
    delay = probe['ended'] - probe['pressed']
    print(f'K pressed after frame {probe["pressed"]}, acted on in frame {probe["ended"]}: {delay} frame(s)')
    check(delay == 1, f'the press was acted on {delay} frames after it came')


def strip_shot(page):
    """The status strip alone, taken quickly: a shot of the whole page takes a good part of a second."""
    left, top, scale = page.picture_box()
    x1, y1, x2, y2 = STRIP_BOX
    png = page.driver.execute_cdp_cmd('Page.captureScreenshot', {'format': 'png', 'clip': {
        'x': left + x1 * scale, 'y': top + y1 * scale, 'width': (x2 - x1) * scale, 'height': (y2 - y1) * scale,
        'scale': 1}})['data']
    import base64
    return Image.open(io.BytesIO(base64.b64decode(png))).convert('RGB')


# A stall of the page's one thread, hidden (as the page sees a hidden tab: its visibility, and the event that
# tells of each change) or not. No animation frame runs meanwhile, as in a hidden tab.
STALL = """
const [hidden, seconds] = arguments;
const show = (state) => {
  Object.defineProperty(document, 'hidden', {value: state, configurable: true});
  Object.defineProperty(document, 'visibilityState', {value: state ? 'hidden' : 'visible', configurable: true});
  document.dispatchEvent(new Event('visibilitychange'));
};
if (hidden) show(true);
const end = performance.now() + seconds * 1000;
while (performance.now() < end) {}
if (hidden) show(false);
"""


def stall_test(hidden):
    """The page stalls for 2.5 s just after a seconds tick. A hidden tab counts none of that time: the strip
    shows the same seconds when it comes back, and they go on after. A visible page's stall is a slow frame:
    the seconds go up at the first frame."""
    def test(run):
        page = run.page()
        page.first_frame()
        page.click(*START_BUTTON)
        wait_for('twenty face-down cards', lambda: card_backs_showing(page.picture()) == 20, 60, 0.5)
        # Besides the stall, the shots and frames around it must take under a second, or the seconds would tick
        # on their own; a busy machine can take longer, and then that round tells nothing and another is made.
        for _ in range(5):
            last = strip_shot(page)
            looks = [time.monotonic()]  # when each look at the strip began: the tick came after the one before

            def ticked_since_last():
                looks.append(time.monotonic())
                return difference(strip_shot(page), last)[0] > 0
            wait_for('a seconds tick', ticked_since_last, 5, 0)
            ticked = strip_shot(page)
            page.script(STALL, hidden, 2.5)
            page.frames(3)
            back = strip_shot(page)
            if time.monotonic() - looks[-2] - 2.5 < 0.8:
                break
        else:
            raise Failure('no round of shots and frames around the stall took under 0.8 s')
        run.keep(ticked, 'strip-before')
        run.keep(back, 'strip-after')
        changed = difference(back, ticked)[0] > 0
        if hidden:
            check(not changed, 'the seconds counted the time the tab was hidden')
            wait_for('the seconds to go on', lambda: difference(strip_shot(page), ticked)[0] > 0, 5, 0.05)
        else:
            check(changed, 'a visible stall did not count as a slow frame')
    return test


TESTS = {
    'Paths.WebGl2': graphics_path_test([], '', 'es3'),
    'Paths.WebGl1': graphics_path_test(['--disable-webgl2'], '', 'es2'),
    'Paths.Es2Forced': graphics_path_test([], '?gl=es2', 'es2'),
    'PageSizes.Wide1280x720': page_size_test((1280, 720), 1),
    'PageSizes.Phone390x844': page_size_test((390, 844), 3),
    'Page.NoWebGl': no_webgl_test,
    'Page.FileNotLoaded': file_not_loaded_test,
    'Page.InstallableAndOfflineAfterOneVisit': installable_offline_test,
    'Page.WheelNotchesAndTrackpad': wheel_test,
    'Page.KeyboardFocusAndTab': keyboard_focus_test,
    'Page.KeyboardAlonePlays': keyboard_play_test,
    'Page.TouchPortrait390x844': touch_test((390, 844)),
    'Page.TouchLandscape844x390': touch_test((844, 390)),
    'Page.AsksBeforeLeavingAGame': leaving_page_test,
    'Frame.PressActedOnInTheNextFrame': press_delay_test,
    'Frame.HiddenTabCountsNoSeconds': stall_test(hidden=True),
    'Frame.VisibleStallIsASlowFrame': stall_test(hidden=False),
    'Page.FirstVisitFetchesEachFileOnce': first_visit_test,
}


class Run:
    def __init__(self, args, name):
        self.site = args.site
        self.desktop_game = args.desktop_game
        self.cache = args.shots
        self.shots = os.path.join(args.shots, name)
        shutil.rmtree(self.shots, ignore_errors=True)
        self.server = serve.start(self.site)
        self.url = f'http://127.0.0.1:{self.server.server_port}/'
        self.profile = tempfile.mkdtemp(prefix='cimerpar-web-test-')
        self.pages = []

    def page(self, **kwargs):
        page = Page(self.url, tempfile.mkdtemp(dir=self.profile), **kwargs)
        self.pages.append(page)
        return page

    def keep(self, picture, name):
        os.makedirs(self.shots, exist_ok=True)
        picture.save(os.path.join(self.shots, name + '.png'))

    def finish(self, failed):
        for number, page in enumerate(self.pages):
            try:
                if failed:
                    self.keep(page.shot(), f'page{number}-last')
                    with open(os.path.join(self.shots, f'page{number}-console.txt'), 'w') as out:
                        out.write('\n'.join(page.logs()) + '\n')
                page.close()
            except Exception:  # a page that already ended has nothing more to say
                pass
        try:
            self.server.shutdown()
        except Exception:
            pass
        shutil.rmtree(self.profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--site')
    parser.add_argument('--desktop-game')
    parser.add_argument('--shots')
    parser.add_argument('--list', action='store_true')
    parser.add_argument('test', nargs='?')
    args = parser.parse_args()
    if args.list:
        print('\n'.join(TESTS))
        return 0
    run = Run(args, args.test)
    failed = True
    try:
        TESTS[args.test](run)
        failed = False
    except Failure as failure:
        print(f'{args.test}: {failure}; the last screens and the console: {run.shots}', file=sys.stderr)
    except Exception:
        traceback.print_exc()
        print(f'{args.test}: the last screens and the console: {run.shots}', file=sys.stderr)
    finally:
        run.finish(failed)
    print(f'{args.test}: {"failed" if failed else "passed"}')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())

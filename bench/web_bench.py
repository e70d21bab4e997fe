#!/usr/bin/python3
# Figures of the web build, printed (never a test): the site's sizes raw and gzipped, the start-up from
# navigation to the first drawn frame (the page's own performance mark) with the files uncached and cached,
# and the game's frame step in headless Chromium on SwiftShader, timed inside the page with the GL work
# finished (a one-pixel read after each step), on the main menu and on the busiest screen.
#
#   bench/web_bench.py build/web/site [--rounds N]
import argparse
import gzip
import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'tests', 'web'))
sys.path.insert(0, os.path.join(HERE, '..', 'web'))
import serve  # noqa: E402
import web_test  # noqa: E402

# Times each frame step from inside the page: the hooks Emscripten calls around each main-loop iteration,
# with a one-pixel read at the end so that the step's GL work is done before the clock is read.
FRAME_TIMER = '''
window.cimerparSteps = [];
window.Module = {
  preMainLoop: () => { window.cimerparStepStart = performance.now(); },
  postMainLoop: () => {
    const pixel = new Uint8Array(4);
    GLctx.readPixels(0, 0, 1, 1, GLctx.RGBA, GLctx.UNSIGNED_BYTE, pixel);
    window.cimerparSteps.push(performance.now() - window.cimerparStepStart);
  },
};
'''


# The floor the frame step is measured against: a page whose canvas fills it, cleared each animation frame
# and read back the same way, on the same browser.
FLOOR_PAGE = '''<!doctype html><html><body style="margin:0;overflow:hidden">
<canvas id="canvas" style="display:block;width:100vw;height:100vh"></canvas><script src="floor.js"></script>
</body></html>'''
FLOOR_SCRIPT = '''const canvas = document.getElementById('canvas');
canvas.width = innerWidth * devicePixelRatio;
canvas.height = innerHeight * devicePixelRatio;
const gl = canvas.getContext(location.search.includes('webgl1') ? 'webgl' : 'webgl2',
                             {antialias: false, depth: true});
window.cimerparSteps = [];
function frame() {
  const start = performance.now();
  gl.clearColor(0, 0, 0, 1);
  gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
  window.cimerparSteps.push(performance.now() - start);
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
'''


def sizes(site):
    print('sizes (bytes)              raw        gzip -9')
    total_raw = total_packed = 0
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if not os.path.isfile(path) or name.endswith('.gz'):
            continue
        raw = os.path.getsize(path)
        packed = os.path.getsize(path + '.gz') if os.path.exists(path + '.gz') else len(
            gzip.compress(open(path, 'rb').read(), 9))
        total_raw += raw
        total_packed += packed
        if name.startswith('cimerpar.'):
            print(f'  {name:20} {raw:10} {packed:10}')
    for root, _, files in os.walk(os.path.join(site, 'icons')):
        for name in files:
            raw = os.path.getsize(os.path.join(root, name))
            total_raw += raw
            total_packed += raw
    print(f'  {"whole site":20} {total_raw:10} {total_packed:10}   (served: each file or its .gz copy)')


def first_frame_ms(page):
    page.first_frame()
    return page.script('return performance.getEntriesByName("cimerpar-first-frame")[0].startTime')


def start_up(url, rounds):
    uncached, cached = [], []
    for _ in range(rounds):
        profile = tempfile.mkdtemp(prefix='cimerpar-web-bench-')
        page = web_test.Page(url, profile)
        uncached.append(first_frame_ms(page))
        # The service worker's copy, and the browser's compiled WebAssembly, on the next visit.
        page.driver.execute_async_script(
            'const done = arguments[0]; navigator.serviceWorker.ready.then(() => done(true));')
        time.sleep(1)
        page.driver.get(url)
        cached.append(first_frame_ms(page))
        page.close()
    print(f'start-up, navigation to the first drawn frame (median of {rounds}, lowest-highest)')
    for name, values in (('uncached', uncached), ('cached (service worker)', cached)):
        print(f'  {name:26} {statistics.median(values):7.0f} ms ({min(values):.0f}-{max(values):.0f})')


def floor_steps(flags, label, size=web_test.PICTURE):
    folder = tempfile.mkdtemp(prefix='cimerpar-web-floor-')
    with open(os.path.join(folder, 'index.html'), 'w') as out:
        out.write(FLOOR_PAGE)
    with open(os.path.join(folder, 'floor.js'), 'w') as out:
        out.write(FLOOR_SCRIPT)
    server = serve.start(folder)
    page = web_test.Page(f'http://127.0.0.1:{server.server_port}/', tempfile.mkdtemp(prefix='cimerpar-web-bench-'),
                         flags=flags, size=size, query='?webgl1' if flags else '')
    page.frames(30)
    page.script('window.cimerparSteps = []')
    page.frames(300)
    steps = page.script('return window.cimerparSteps')
    page.close()
    server.shutdown()
    print(f'frame step, {label}, {size[0]}x{size[1]}: a bare clear (the floor) median {statistics.median(steps):.2f} ms')


def frame_steps(url, flags, label, size=web_test.PICTURE):
    page = web_test.Page(url, tempfile.mkdtemp(prefix='cimerpar-web-bench-'), flags=flags, size=size)
    page.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': FRAME_TIMER})
    page.driver.get(url)
    page.first_frame()

    def measure(frames=300):
        page.script('window.cimerparSteps = []')
        page.frames(frames)
        steps = page.script('return window.cimerparSteps')
        return statistics.median(steps), max(steps), len(steps)
    menu = measure()
    page.click(*web_test.START_BUTTON)
    web_test.wait_for('the deal', lambda: web_test.card_backs_showing(page.picture()) == 20, 60, 0.5)
    # The busiest screen the player makes: twenty cards, two of them turning, the strip redrawn each frame.
    steps = []
    for pair in range(3):
        page.script('window.cimerparSteps = []')
        page.click(web_test.CARD_COLUMNS[pair], web_test.CARD_ROWS[1])
        page.click(web_test.CARD_COLUMNS[pair + 1], web_test.CARD_ROWS[2])
        page.frames(60)
        steps += page.script('return window.cimerparSteps')
        time.sleep(2)
    page.close()
    print(f'frame step, {label}, {size[0]}x{size[1]}: main menu median {menu[0]:.2f} ms (max {menu[1]:.1f}, {menu[2]} steps); '
          f'board with two cards turning median {statistics.median(steps):.2f} ms (max {max(steps):.1f}, '
          f'{len(steps)} steps)')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('site')
    parser.add_argument('--rounds', type=int, default=5)
    args = parser.parse_args()
    sizes(args.site)
    server = serve.start(args.site)
    url = f'http://127.0.0.1:{server.server_port}/'
    start_up(url, args.rounds)
    floor_steps([], 'WebGL 2')
    frame_steps(url, [], 'WebGL 2')
    frame_steps(url, ['--disable-webgl2'], 'WebGL 1')
    # A page of a quarter of the pixels: how much of the step is filling them.
    floor_steps([], 'WebGL 2', (512, 384))
    frame_steps(url, [], 'WebGL 2', (512, 384))
    server.shutdown()


if __name__ == '__main__':
    main()

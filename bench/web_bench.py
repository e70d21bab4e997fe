#!/usr/bin/python3
# Figures of the web build, printed (never a test): the site's sizes raw and gzipped, the start-up from
# navigation to the first drawn frame (the page's own performance mark) with the files uncached and cached,
# and the game's frame step in headless Chromium on SwiftShader, timed inside the page with the GL work
# finished (a one-pixel read after each step), on each screen against a floor page's, for WebGL 2 and 1 at
# 1024x768 and at a phone's 390x844 at ratio 3.
#
#   bench/web_bench.py build/web/site [--rounds N] [--also OTHER/site] [--frames-only]
import argparse
import gzip
import os
import shutil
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


# The floor the frame steps are measured against, built beside the site for the benchmark alone: the
# 1024x768 backdrop picture as one textured quad fitted where the game fits its picture, the canvas cleared,
# each step timed and finished with a one-pixel read as the game's are. The context asks for what the game's
# does: no alpha, no antialiasing, a depth buffer.
FLOOR_PAGE = '''<!doctype html><html><body style="margin:0;overflow:hidden">
<canvas id="canvas" style="display:block;width:100vw;height:100vh"></canvas><script src="floor.js"></script>
</body></html>'''
FLOOR_SCRIPT = '''const canvas = document.getElementById('canvas');
canvas.width = innerWidth * devicePixelRatio;
canvas.height = innerHeight * devicePixelRatio;
const gl = canvas.getContext(location.search.includes('webgl1') ? 'webgl' : 'webgl2',
                             {alpha: false, antialias: false, depth: true, stencil: false});
window.cimerparSteps = [];
const shader = (kind, text) => {
  const made = gl.createShader(kind);
  gl.shaderSource(made, text);
  gl.compileShader(made);
  return made;
};
const program = gl.createProgram();
gl.attachShader(program, shader(gl.VERTEX_SHADER, `attribute vec2 corner; varying vec2 uv;
  void main() { uv = vec2(corner.x, 1.0 - corner.y); gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0); }`));
gl.attachShader(program, shader(gl.FRAGMENT_SHADER, `precision highp float; varying vec2 uv;
  uniform sampler2D picture; void main() { gl_FragColor = vec4(texture2D(picture, uv).rgb, 1.0); }`));
gl.bindAttribLocation(program, 0, 'corner');
gl.linkProgram(program);
gl.useProgram(program);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0, 0, 1, 0, 0, 1, 1, 1]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0);
gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
gl.clearColor(0, 0, 0, 1);
// The game's fit: scale min(W / 1024, H / 768), sides rounded, offsets half the spare room rounded down.
const scale = Math.min(canvas.width / 1024, canvas.height / 768);
const width = Math.min(canvas.width, Math.round(1024 * scale));
const height = Math.min(canvas.height, Math.round(768 * scale));
const shownLeft = Math.floor((canvas.width - width) / 2);
const shownTop = Math.floor((canvas.height - height) / 2);
function frame() {
  const start = performance.now();
  gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  gl.viewport(shownLeft, canvas.height - shownTop - height, width, height);
  gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
  window.cimerparSteps.push(performance.now() - start);
  requestAnimationFrame(frame);
}
const image = new Image();
image.onload = () => {
  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, image);
  requestAnimationFrame(frame);
};
image.src = 'backdrop.png';
'''
BACKDROP = os.path.join(HERE, '..', 'assets', 'vegyeskepek', 'tejut.png')
SETTINGS_BUTTON = (512, 393)
FRAMES = 120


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


def floor_site(site):
    """The floor's page in a folder beside the site, never in it."""
    folder = os.path.join(os.path.dirname(os.path.abspath(site)), 'bench-floor')
    os.makedirs(folder, exist_ok=True)
    for name, text in (('index.html', FLOOR_PAGE), ('floor.js', FLOOR_SCRIPT)):
        with open(os.path.join(folder, name), 'w') as out:
            out.write(text)
    shutil.copyfile(BACKDROP, os.path.join(folder, 'backdrop.png'))
    return folder


def page_steps(page, frames=FRAMES):
    page.script('window.cimerparSteps = []')
    page.frames(frames)
    return statistics.median(page.script('return window.cimerparSteps'))


def floor_step(url, row):
    page = web_test.Page(url, tempfile.mkdtemp(prefix='cimerpar-web-bench-'), flags=row.flags, size=row.size,
                         ratio=row.ratio, query='?webgl1' if row.flags else '')
    page.frames(30)
    step = page_steps(page)
    page.close()
    return step


def game_steps(url, row):
    """The main menu's, the settings screen's and the busiest board's (twenty cards, two of them turning as a
    player turns them, the strip redrawn each frame) median steps."""
    page = web_test.Page(url, tempfile.mkdtemp(prefix='cimerpar-web-bench-'), flags=row.flags, size=row.size,
                         ratio=row.ratio)
    page.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': FRAME_TIMER})
    page.driver.get(url)
    page.first_frame()
    page.frames(30)
    menu = page_steps(page)
    page.click(*SETTINGS_BUTTON)
    page.frames(30)
    settings = page_steps(page)
    page.driver.get(url)
    page.first_frame()
    page.click(*web_test.START_BUTTON)
    web_test.wait_for('the deal', lambda: web_test.card_backs_showing(page.picture()) == 20, 60, 0.5)
    steps = []
    for pair in range(2):
        page.script('window.cimerparSteps = []')
        page.click(web_test.CARD_COLUMNS[pair], web_test.CARD_ROWS[1])
        page.click(web_test.CARD_COLUMNS[pair + 1], web_test.CARD_ROWS[2])
        # The two turn over in half a second, wait a second and turn back.
        page.frames(FRAMES // 2)
        steps += page.script('return window.cimerparSteps')
        time.sleep(1)
    page.close()
    return menu, settings, statistics.median(steps)


class Row:
    def __init__(self, label, flags, size, ratio):
        self.label, self.flags, self.size, self.ratio = label, flags, size, ratio


ROWS = [Row('WebGL 2, 1024x768', [], (1024, 768), 1), Row('WebGL 1, 1024x768', ['--disable-webgl2'], (1024, 768), 1),
        Row('WebGL 2, 390x844 at ratio 3', [], (390, 844), 3),
        Row('WebGL 1, 390x844 at ratio 3', ['--disable-webgl2'], (390, 844), 3)]
SCREENS = ('main menu', 'settings', 'board, 2 cards turning')


def spread(values):
    return f'{statistics.median(values):6.2f} ms ({min(values):.2f}-{max(values):.2f})'


def frame_steps(urls, floor_url, rounds):
    """Every row's floor and screens, the sites' in turn, in interleaved rounds."""
    floors = {row.label: [] for row in ROWS}
    games = {(name, row.label): [] for name in urls for row in ROWS}
    for _ in range(rounds):
        for row in ROWS:
            floors[row.label].append(floor_step(floor_url, row))
            for name, url in urls.items():
                games[(name, row.label)].append(game_steps(url, row))
    print(f'frame step and its ratio to the floor\'s (median of {rounds} interleaved rounds, lowest-highest)')
    for row in ROWS:
        floor = floors[row.label]
        print(f'  {row.label}: floor (one picture) {spread(floor)}')
        for name in urls:
            for index, screen in enumerate(SCREENS):
                steps = [figures[index] for figures in games[(name, row.label)]]
                ratios = [step / lowest for step, lowest in zip(steps, floor)]
                print(f'    {name + " " if len(urls) > 1 else ""}{screen:24} {spread(steps)}   '
                      f'x{statistics.median(ratios):.2f} ({min(ratios):.2f}-{max(ratios):.2f})')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('site')
    parser.add_argument('--rounds', type=int, default=5)
    parser.add_argument('--also', help='another build\'s site, measured in the same rounds')
    parser.add_argument('--frames-only', action='store_true', help='the frame steps alone')
    args = parser.parse_args()
    rounds = max(5, args.rounds)
    servers = [serve.start(args.site)]
    urls = {'this': f'http://127.0.0.1:{servers[0].server_port}/'}
    if args.also:
        servers.append(serve.start(args.also))
        urls['also'] = f'http://127.0.0.1:{servers[1].server_port}/'
    if not args.frames_only:
        sizes(args.site)
        start_up(urls['this'], rounds)
    servers.append(serve.start(floor_site(args.site)))
    frame_steps(urls, f'http://127.0.0.1:{servers[-1].server_port}/', rounds)
    for server in servers:
        server.shutdown()


if __name__ == '__main__':
    main()

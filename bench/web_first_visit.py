#!/usr/bin/python3
# The page's first visit on a real line, printed (never a test): from navigation to the first drawn frame of
# the main menu (the page's own performance mark), with nothing cached and then cached by the service worker,
# on a line emulated by Chromium (20 Mbit/s down, 5 up, 40 ms), with the bytes fetched and where the time
# went: each file's arrival, the program's start (its runtime ready) and its start-up up to the first frame.
#
#   bench/web_first_visit.py SITE... [--rounds N] [--files] [--cores N]
#
# Several sites (a build before and after a change) are measured in interleaved rounds, so that a machine
# busy with other work weighs on each alike. --cores runs the browser on that many of the machine's cores, as
# on a smaller machine.
import argparse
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

LINE = {'offline': False, 'latency': 40, 'downloadThroughput': 20e6 / 8, 'uploadThroughput': 5e6 / 8}

# When the program's runtime is ready (its files fetched, the wasm instantiated): main starts then.
RUNTIME_MARK = '''
window.Module = window.Module || {};
window.Module.onRuntimeInitialized = () => performance.mark('cimerpar-runtime-ready');
'''

VISIT = '''
const mark = (name) => { const m = performance.getEntriesByName(name); return m.length ? m[0].startTime : null; };
const files = performance.getEntriesByType('resource').map((r) => ({
  name: r.name.replace(location.origin + '/', ''), start: r.startTime, end: r.responseEnd,
  bytes: r.transferSize, body: r.decodedBodySize}));
const page = performance.getEntriesByType('navigation')[0];
files.unshift({name: '(page)', start: 0, end: page.responseEnd, bytes: page.transferSize, body: page.decodedBodySize});
return {first: mark('cimerpar-first-frame'), ready: mark('cimerpar-runtime-ready'), files: files};
'''


def visit(page, url):
    page.driver.get(url)
    page.first_frame()
    return page.script(VISIT)


class WorkerRefused:
    """The emulated line is the page's alone: a service worker installed during the first visit would fetch
    past it, at the machine's speed, and fill the browser's cache for the page's own requests. So its script
    is refused then: on a real line such a worker would share the line with the page, never speed it up."""
    refused = False
    send_head = serve.SiteHandler.send_head

    @staticmethod
    def answer(handler):
        if WorkerRefused.refused and handler.path.endswith('/service-worker.js'):
            handler.send_error(404)
            return None
        return WorkerRefused.send_head(handler)


serve.SiteHandler.send_head = WorkerRefused.answer


def one_round(url):
    page = web_test.Page('about:blank', tempfile.mkdtemp(prefix='cimerpar-first-visit-'))
    page.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': RUNTIME_MARK})
    page.driver.execute_cdp_cmd('Network.enable', {})
    page.driver.execute_cdp_cmd('Network.emulateNetworkConditions', LINE)
    WorkerRefused.refused = True
    uncached = visit(page, url)
    WorkerRefused.refused = False
    page.driver.get(url)
    page.first_frame()
    page.driver.set_script_timeout(120)
    page.driver.execute_async_script(
        'const done = arguments[0]; navigator.serviceWorker.ready.then(() => done(true));')
    time.sleep(1)
    cached = visit(page, url)
    page.close()
    return uncached, cached


def spread(values):
    return f'{statistics.median(values):6.0f} ms ({min(values):.0f}-{max(values):.0f})'


def report(name, visits, files):
    first = [v['first'] for v in visits]
    ready = [v['ready'] for v in visits]
    fetched = [sum(f['bytes'] for f in v['files']) for v in visits]
    last_file = [max(f['end'] for f in v['files'] if f['name'].startswith('cimerpar.')) for v in visits]
    print(f'{name}: first drawn frame {spread(first)}, {statistics.median(fetched) / 1e6:.2f} MB fetched')
    print(f'  the program\'s last file in    {spread(last_file)}')
    print(f'  runtime ready (main starts)  {spread(ready)}')
    print(f'  start-up to the first frame  {spread([f - r for f, r in zip(first, ready)])}')
    if files:
        print(f'  {"file (median round)":28} {"start":>7} {"end":>7} {"fetched":>10} {"body":>10}')
        middle = sorted(visits, key=lambda v: v['first'])[len(visits) // 2]
        for f in sorted(middle['files'], key=lambda f: f['start']):
            print(f'  {f["name"]:28} {f["start"]:7.0f} {f["end"]:7.0f} {f["bytes"]:10} {f["body"]:10}')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('sites', nargs='+')
    parser.add_argument('--rounds', type=int, default=3)
    parser.add_argument('--files', action='store_true', help='each file of the median round')
    parser.add_argument('--cores', type=int, help='the browser on this many cores')
    args = parser.parse_args()
    if args.cores:
        os.sched_setaffinity(0, range(args.cores))  # the browser and its driver inherit it
    servers = [serve.start(site) for site in args.sites]
    visits = {site: ([], []) for site in args.sites}
    for _ in range(args.rounds):
        for site, server in zip(args.sites, servers):
            uncached, cached = one_round(f'http://127.0.0.1:{server.server_port}/')
            visits[site][0].append(uncached)
            visits[site][1].append(cached)
    down, up = LINE['downloadThroughput'] * 8 / 1e6, LINE['uploadThroughput'] * 8 / 1e6
    cores = f'{args.cores} cores' if args.cores else f'{os.cpu_count()} cores'
    print(f'first visit on a line of {down:.0f} Mbit/s down, {up:.0f} up, {LINE["latency"]} ms; {cores}, load '
          f'{os.getloadavg()[0]:.1f}; {args.rounds} interleaved rounds, median (lowest-highest), from navigation')
    for site in args.sites:
        print(f'== {site}')
        report('nothing cached', visits[site][0], args.files)
        report('cached by the service worker', visits[site][1], args.files)
    for server in servers:
        server.shutdown()


if __name__ == '__main__':
    main()

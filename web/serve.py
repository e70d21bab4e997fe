#!/usr/bin/env python3
"""Serves the web site on 127.0.0.1 as a static host with compression on would: each file's precompressed
copy, .br where the browser takes brotli, else .gz where it takes gzip, answered "not modified" when the
browser's copy is current; WebAssembly and the manifest under their own types.

   python3 web/serve.py SITE [--port N]     (scripts/web.sh --serve; the web tests import it)
"""
import argparse
import functools
import http.server
import os
import threading

TYPES = {
    '.wasm': 'application/wasm',
    '.js': 'text/javascript',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css',
    '.png': 'image/png',
}


# The precompressed copies, the best first.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    quiet = False

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        accepted = [part.split(';')[0].strip() for part in self.headers.get('Accept-Encoding', '').split(',')]
        for encoding, suffix in ENCODINGS:
            packed = path + suffix
            if encoding in accepted and os.path.isfile(packed):
                return self.send_packed(path, packed, encoding)
        return super().send_head()

    def send_packed(self, path, packed, encoding):
        # The copy's own time and size name its version, as a static host's ETag and Last-Modified do.
        facts = os.stat(packed)
        tag = f'"{facts.st_mtime_ns:x}-{facts.st_size:x}-{encoding}"'
        modified = self.date_time_string(int(facts.st_mtime))
        current = self.headers.get('If-None-Match') == tag or (
            'If-None-Match' not in self.headers and self.headers.get('If-Modified-Since') == modified)
        self.send_response(304 if current else 200)
        self.send_header('ETag', tag)
        self.send_header('Last-Modified', modified)
        self.send_header('Vary', 'Accept-Encoding')
        if current:
            self.end_headers()
            return None
        with open(packed, 'rb') as stream:
            body = stream.read()
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        return _Body(body)

    def end_headers(self):
        # Always asked again, so a new build shows at once; offline play is the service worker's.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_request(self, code='-', size='-'):
        # What was answered, for the tests: the path and the status.
        self.server.answers.append((self.path, int(code)))
        super().log_request(code, size)

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


class _Body:
    """A file-like answer for copyfile."""

    def __init__(self, data):
        self.data = data
        self.done = False

    def read(self, size=-1):
        if self.done:
            return b''
        self.done = True
        return self.data

    def close(self):
        pass


def start(site, port=0, quiet=True):
    """Serves `site` on 127.0.0.1 in a thread; gives the server, whose server_port is the port taken and
    whose answers list each request's path and status."""
    handler = functools.partial(type('Handler', (SiteHandler,), {'quiet': quiet}), directory=site)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    server.answers = []
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('site')
    parser.add_argument('--port', type=int, default=8080)
    args = parser.parse_args()
    handler = functools.partial(SiteHandler, directory=args.site)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', args.port), handler)
    server.answers = []
    print(f'cimerpar: serving {args.site} at http://127.0.0.1:{server.server_port}/ (Ctrl+C ends it)', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()

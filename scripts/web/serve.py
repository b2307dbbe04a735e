#!/usr/bin/env python3
"""serve.py FOLDER PORT: serves the browser build on 127.0.0.1, each file compressed as the
browser accepts it: the build's own FILE.br or FILE.gz beside it, sent as they are."""
import email.utils
import http.server
import os
import sys
from functools import partial

TYPES = {'.wasm': 'application/wasm', '.data': 'application/octet-stream',
         '.js': 'text/javascript', '.webmanifest': 'application/manifest+json'}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        accepted = self.headers.get('Accept-Encoding', '')
        if os.path.isfile(path):
            for encoding, suffix in (('br', '.br'), ('gzip', '.gz')):
                packed = path + suffix
                if encoding in accepted and os.path.isfile(packed) and \
                        os.path.getmtime(packed) >= os.path.getmtime(path):
                    return self.send_packed(path, packed, encoding)
        return super().send_head()

    def send_packed(self, path, packed, encoding):
        modified = int(os.path.getmtime(path))
        since = self.headers.get('If-Modified-Since')
        if since:
            try:
                if int(email.utils.parsedate_to_datetime(since).timestamp()) >= modified:
                    self.send_response(304)
                    self.end_headers()
                    return None
            except (TypeError, ValueError, OverflowError):
                pass
        try:
            f = open(packed, 'rb')
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Last-Modified', self.date_time_string(modified))
        self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(os.fstat(f.fileno()).st_size))
        self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        return f

    def end_headers(self):
        # A new build is seen at the next load; the offline worker keeps its own copies.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port),
                                             partial(Handler, directory=folder))
    server.serve_forever()


if __name__ == '__main__':
    main()

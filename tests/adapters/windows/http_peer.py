#!/usr/bin/python3
"""A loopback HTTP server for the WinHTTP tests: pages, a redirect, an
error status, answers that stall or never end, and one too long to keep.
Writes its port to the file named by its argument once it listens."""
import http.server
import sys
import time


class Peer(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path
        if path == "/fernwinkupdate.php":
            self.answer(200, b"2.1")
        elif path == "/headers":
            lines = "".join(f"{name}: {value}\n" for name, value in self.headers.items())
            self.answer(200, lines.encode("latin-1"))
        elif path == "/redirect":
            self.answer(302, b"moved", [("Location", "/fernwinkupdate.php")])
        elif path == "/missing":
            self.answer(404, b"not here")
        elif path == "/empty":
            self.answer(200, b"")
        elif path.startswith("/bytes/"):
            count = int(path[len("/bytes/"):])
            self.answer(200, bytes(ord("a") + i % 26 for i in range(count)))
        elif path == "/endless":
            # No length: the body ends only when the server closes.
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            chunk = b"x" * 4096
            try:
                for _ in range(100000):
                    self.wfile.write(chunk)
            except OSError:
                pass
        elif path == "/delayed":
            time.sleep(0.4)
            self.answer(200, b"late")
        elif path == "/silent":
            time.sleep(30)
        elif path == "/trickle":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            try:
                for _ in range(1000):
                    self.wfile.write(b"t")
                    self.wfile.flush()
                    time.sleep(0.05)
            except OSError:
                pass
        elif path == "/cookie/set":
            self.answer(200, b"set", [("Set-Cookie", "fernwink=kept; Path=/")])
        elif path == "/cookie/echo":
            self.answer(200, (self.headers.get("Cookie") or "none").encode())
        else:
            self.answer(500, b"unknown path")


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Peer)
    server.daemon_threads = True
    with open(sys.argv[1], "w") as out:
        out.write(str(server.server_address[1]))
    server.serve_forever()


if __name__ == "__main__":
    main()

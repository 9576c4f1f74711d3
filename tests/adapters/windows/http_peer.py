#!/usr/bin/python3
"""A loopback HTTP server for the WinHTTP tests: pages, a redirect, an
error status, answers that stall or never end, and one too long to keep;
heads that never end or pass any sane size, with what became of each such
connection kept for /seen/PATH. Writes its port to the file named by its
argument once it listens."""
import http.server
import socket
import sys
import threading
import time

# Per hostile path, its last connection: bytes sent, and whether the client
# closed it (a send failed, or a read saw its end).
SEEN = {}
SEEN_LOCK = threading.Lock()


def note(path, sent, closed):
    with SEEN_LOCK:
        SEEN[path] = (sent, closed)


def header_lines(count, size):
    return b"".join(b"X-Filler-%d: %s\r\n" % (i, b"h" * size) for i in range(count))


# Pieces sent one after another: (first bytes, next piece n, pause between).
ENDLESS = {
    "/head/endless": (b"HTTP/1.1 200 OK\r\n", lambda n: b"X-Filler-%d: %s\r\n" % (n, b"h" * 400), 0),
    "/head/endless-line": (b"HTTP/1.1 200 OK\r\nX-Long: ", lambda n: b"h" * 4096, 0),
    "/head/continue": (b"", lambda n: b"HTTP/1.1 100 Continue\r\n\r\n", 0),
    "/head/slow": (b"HTTP/1.1 200 OK\r\n", lambda n: b"X-Slow-%d: s\r\n" % n, 0.02),
    "/head/slow-continue": (b"", lambda n: b"HTTP/1.1 100 Continue\r\n\r\n", 0.02),
}

# Whole answers with a body a client that keeps their head would take.
def whole(head):
    return b"HTTP/1.1 200 OK\r\n" + head + b"Content-Length: 3\r\n\r\n2.1"

WHOLE = {
    "/head/big": whole(header_lines(1, 300 * 1024)),
    "/head/many": whole(header_lines(2000, 1)),
    "/head/continues": b"HTTP/1.1 100 Continue\r\n\r\n" * 2000 + whole(b""),
    "/head/near-caps": b"HTTP/1.1 100 Continue\r\n\r\n" * 10 + whole(header_lines(900, 200)),
}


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

    def endless(self, path):
        first, piece, pause = ENDLESS[path]
        sent, n = 0, 0
        note(path, sent, False)
        try:
            self.connection.sendall(first)
            while True:
                data = piece(n)
                self.connection.sendall(data)
                sent += len(data)
                n += 1
                if n % 64 == 0:
                    note(path, sent, False)
                if pause:
                    time.sleep(pause)
        except OSError:
            note(path, sent, True)
        self.close_connection = True

    def whole(self, path):
        note(path, 0, False)
        try:
            self.connection.sendall(WHOLE[path])
            # Held open until the client closes it.
            self.connection.settimeout(30)
            while self.connection.recv(4096):
                pass
            note(path, len(WHOLE[path]), True)
        except socket.timeout:
            note(path, len(WHOLE[path]), False)
        except OSError:
            note(path, len(WHOLE[path]), True)
        self.close_connection = True

    def do_GET(self):
        path = self.path
        if path in ENDLESS:
            self.endless(path)
        elif path in WHOLE:
            self.whole(path)
        elif path.startswith("/seen/"):
            with SEEN_LOCK:
                sent, closed = SEEN.get(path[len("/seen"):], (0, False))
            self.answer(200, b"%s %d" % (b"closed" if closed else b"open", sent))
        elif path == "/fernwinkupdate.php":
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

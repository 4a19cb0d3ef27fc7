"""An RDAP server for the lookup tests, over HTTPS on loopback only.

    python3 rdap_peer.py --port-file PATH --log PATH --certs DIR [options]

It listens on 127.0.0.1 on a free port, with a certificate of the test
authority in DIR (made there by test_ca when missing, so peers sharing DIR
share the authority: DIR/ca.pem trusts them all), and writes the port
number to --port-file once it listens. Each request's path and Accept
header are appended to --log, one line each, separated by a tab. Every
path ending in ip/ADDRESS or domain/NAME is answered as told:

    --answer FILE        200 with this file (a name in rdap/ or a path) as
                         application/rdap+json
    --status CODE        that status with an RDAP error body (429, 404, 500)
    --status-first N     with --status and --answer: the status for the first
                         N requests only, the answer after them
    --retry-after VALUE  the Retry-After header of a status answer ("60"
                         unless given; empty for none)
    --redirect-to BASE   302 to BASE followed by ip/ADDRESS (another
                         registry's server)
    --silent             read the request and never answer
    --plain              plain HTTP instead of HTTPS
    --delay MS           wait MS milliseconds before answering
    --drip MS            200 announcing a large answer, then one byte every
                         MS milliseconds for ever
    --cut                with --answer: the first half of the file, then the
                         connection closes short of its announced length
"""

import argparse
import json
import os
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from peer_process import announce_port, exit_with_parent
from test_ca import make_certificates

HERE = os.path.dirname(os.path.abspath(__file__))
REASONS = {404: "Not Found", 429: "Too Many Requests", 500: "Internal Server Error"}


class Handler(BaseHTTPRequestHandler):
    args = None
    log_lock = threading.Lock()
    counter = [0]  # the requests so far, numbered as they are logged

    def log_message(self, *args):
        pass

    def send(self, status, body, content_type="application/rdap+json", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        args = self.args
        with self.log_lock, open(args.log, "a", encoding="utf-8") as log:
            log.write("%s\t%s\n" % (self.path, self.headers.get("Accept", "")))
            self.counter[0] += 1
            number = self.counter[0]
        at = self.path.rfind("/ip/")
        if at < 0:
            at = self.path.rfind("/domain/")
        if at < 0:
            self.send(404, json.dumps({"errorCode": 404, "title": "Not Found"}).encode())
            return
        if args.silent:
            self.rfile.read(1)  # until the client hangs up
            return
        if args.delay:
            time.sleep(args.delay / 1000.0)
        if args.drip:
            self.send_response(200)
            self.send_header("Content-Type", "application/rdap+json")
            self.send_header("Content-Length", str(1 << 20))
            self.end_headers()
            try:
                while True:
                    self.wfile.write(b" ")
                    self.wfile.flush()
                    time.sleep(args.drip / 1000.0)
            except OSError:
                return  # the client hung up
        elif args.redirect_to:
            self.send(302, b"", "text/plain", [("Location", args.redirect_to + self.path[at + 1:])])
        elif args.status and (not args.status_first or number <= args.status_first):
            body = {"errorCode": args.status, "title": REASONS.get(args.status, "Error"),
                    "description": ["Answered with status %d by the test server." % args.status]}
            headers = [("Retry-After", args.retry_after)] if args.retry_after else []
            self.send(args.status, json.dumps(body).encode(), headers=headers)
        else:
            path = args.answer if os.path.isabs(args.answer) else os.path.join(HERE, "rdap", args.answer)
            with open(path, "rb") as f:
                body = f.read()
            if args.cut:
                self.send_response(200)
                self.send_header("Content-Type", "application/rdap+json")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body[:len(body) // 2])
                self.wfile.flush()
                self.close_connection = True
                return
            self.send(200, body)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--certs", required=True)
    parser.add_argument("--answer", default="")
    parser.add_argument("--status", type=int, default=0)
    parser.add_argument("--status-first", type=int, default=0)
    parser.add_argument("--retry-after", default="60")
    parser.add_argument("--redirect-to", default="")
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--plain", action="store_true")
    parser.add_argument("--delay", type=int, default=0)
    parser.add_argument("--drip", type=int, default=0)
    parser.add_argument("--cut", action="store_true")
    args = parser.parse_args()
    exit_with_parent()
    Handler.args = args
    open(args.log, "w").close()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if not args.plain:
        context = make_certificates(args.certs)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    announce_port(args.port_file, server.server_address[1])
    server.serve_forever()


if __name__ == "__main__":
    main()

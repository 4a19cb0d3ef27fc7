"""A WhoIs responder for the tests, on loopback only.

    python3 whois_responder.py --port-file PATH --log PATH [options]

It listens on 127.0.0.1 on a free port and writes the port number to
--port-file once it listens. Each connection's query line is appended to
--log (one line per query, as received, CR LF shown as \\r\\n), then it
answers as told:

    --answer FILE       send this file's bytes (a name in whois/ or a path)
    --when PREFIX=FILE  for a query starting with PREFIX send FILE instead
                        (repeatable; the first that fits wins)
    --rewrite OLD=NEW   replace OLD by NEW in every answer (repeatable):
                        a registry's server name by another responder's
                        127.0.0.1:PORT
    --delay MS          wait MS milliseconds before answering
    --refuse-first N=FILE
                        answer the first N queries with FILE instead (a
                        registry's rate-limit text), the later ones as told
    --behaviour KIND    answer (default): send the answer and close
                        silent: read the query and send nothing, keep open
                        close: close at once, without reading
                        endless: send the answer, then filler lines for ever
                        reset: send the answer, then break the connection
                        (a TCP reset) instead of closing it
                        open: send the answer and keep the connection open
                        (as an rwhois server does)
                        unaccepted: never accept; connections stay pending
                        drip: send the answer, then one byte every --pause
                        MS (400 unless given: 2.5 bytes a second) for ever
    --chunk N --pause MS
                        send N bytes at a time with MS milliseconds between
    --append-hex HEX    bytes appended to the answer (NUL, invalid UTF-8 ...)
"""

import argparse
import fcntl
import os
import socket
import struct
import termios
import threading
import time

from peer_process import announce_port, exit_with_parent

HERE = os.path.dirname(os.path.abspath(__file__))


def fixture(name):
    path = name if os.path.isabs(name) else os.path.join(HERE, "whois", name)
    with open(path, "rb") as f:
        return f.read()


def answer_bytes(args, query, number):
    name = args.answer
    if args.refuse_first:
        count, _, refusal = args.refuse_first.partition("=")
        if number <= int(count):
            name = refusal
    for rule in args.when:
        prefix, _, chosen = rule.partition("=")
        if query.startswith(prefix.encode()):
            name = chosen
            break
    data = fixture(name) if name else b""
    for rule in args.rewrite:
        old, _, new = rule.partition("=")
        data = data.replace(old.encode(), new.encode())
    return data + bytes.fromhex(args.append_hex)


def send(conn, data, args):
    step = args.chunk if args.chunk > 0 else max(len(data), 1)
    for start in range(0, len(data), step):
        conn.sendall(data[start:start + step])
        if args.pause:
            time.sleep(args.pause / 1000.0)


def wait_until_acknowledged(conn, bound=20.0):
    # TIOCOUTQ: the bytes sent that the other side has not acknowledged.
    deadline = time.monotonic() + bound
    while time.monotonic() < deadline:
        left = struct.unpack("i", fcntl.ioctl(conn, termios.TIOCOUTQ, b"\0\0\0\0"))[0]
        if left == 0:
            return
        time.sleep(0.005)


def read_query(conn):
    query = b""
    while not query.endswith(b"\n"):
        piece = conn.recv(1024)
        if not piece:
            break
        query += piece
    return query


def serve(conn, args, log_lock, counter):
    with conn:
        if args.behaviour == "close":
            return
        query = read_query(conn)
        with log_lock, open(args.log, "a", encoding="utf-8") as log:
            log.write(query.decode("utf-8", "replace").replace("\r", "\\r").replace("\n", "\\n") + "\n")
            counter[0] += 1
            number = counter[0]
        if args.behaviour == "silent":
            while conn.recv(1024):
                pass
            return
        if args.delay:
            time.sleep(args.delay / 1000.0)
        try:
            send(conn, answer_bytes(args, query, number), args)
            if args.behaviour == "open":
                while conn.recv(1024):
                    pass
            if args.behaviour == "endless":
                filler = b"remarks: more of an answer that never ends ........................\n" * 64
                while True:
                    conn.sendall(filler)
            if args.behaviour == "drip":
                while True:
                    conn.sendall(b".")
                    time.sleep((args.pause or 400) / 1000.0)
            if args.behaviour == "reset":
                # A reset drops what the client has not acknowledged yet:
                # it comes once the client has all of the answer.
                wait_until_acknowledged(conn)
                conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        except OSError:
            pass  # the client hung up


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--answer", default="")
    parser.add_argument("--behaviour", default="answer",
                        choices=["answer", "silent", "close", "endless", "unaccepted", "reset", "open", "drip"])
    parser.add_argument("--when", action="append", default=[])
    parser.add_argument("--rewrite", action="append", default=[])
    parser.add_argument("--delay", type=int, default=0)
    parser.add_argument("--refuse-first", default="")
    parser.add_argument("--chunk", type=int, default=0)
    parser.add_argument("--pause", type=int, default=0)
    parser.add_argument("--append-hex", default="")
    args = parser.parse_args()
    exit_with_parent()

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    held = []
    if args.behaviour == "unaccepted":
        # A full accept queue: further connection attempts get no answer
        # and stay pending until the client gives up.
        listener.listen(0)
        for _ in range(4):
            filler = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            filler.setblocking(False)
            try:
                filler.connect(listener.getsockname())
            except BlockingIOError:
                pass
            held.append(filler)
    else:
        listener.listen(16)
    announce_port(args.port_file, listener.getsockname()[1])

    if args.behaviour == "unaccepted":
        threading.Event().wait()
    log_lock = threading.Lock()
    counter = [0]  # the queries so far, numbered as they are logged
    while True:
        conn, _ = listener.accept()
        conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        threading.Thread(target=serve, args=(conn, args, log_lock, counter), daemon=True).start()


if __name__ == "__main__":
    main()

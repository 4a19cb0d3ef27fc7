"""Runs one aiosmtpd server on loopback for the sending tests.

  python3 smtp_peer.py SPOOL PORT [--security none|starttls|tls]
                       [--login USER:PASSWORD] [--refuse-login REPLY]

Accepted mail lands in SPOOL through smtp_capture.Capture. For STARTTLS
and TLS a certificate authority and a server certificate for 127.0.0.1
and localhost are made first with openssl, in SPOOL (ca.pem is the
authority the client must trust). With --login the server asks for that
login (AUTH PLAIN or LOGIN) before it takes mail; it offers the login only
over TLS, as real submission servers do; with --refuse-login every login
is answered with REPLY ("504 5.5.4 not now") instead. SPOOL/ready appears once the
server listens. SIGTERM stops it.
"""

import argparse
import os
import signal
import ssl
import subprocess
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

from smtp_capture import Capture


def make_certificates(spool):
    def openssl(*args):
        subprocess.run(["openssl", *args], cwd=spool, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    openssl("req", "-x509", *ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
            "-subj", "/CN=Vantrel Test CA",
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    openssl("req", *ec, "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=localhost")
    with open(os.path.join(spool, "server.ext"), "w") as ext:
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                  "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n")
    openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
            "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "server.ext")
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(os.path.join(spool, "server.pem"), os.path.join(spool, "server.key"))
    return context


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("spool")
    parser.add_argument("port", type=int)
    parser.add_argument("--security", choices=["none", "starttls", "tls"], default="none")
    parser.add_argument("--login")
    parser.add_argument("--refuse-login")
    options = parser.parse_args()

    context = make_certificates(options.spool) if options.security != "none" else None
    smtp_options = {}
    if options.security == "starttls":
        smtp_options.update(tls_context=context, require_starttls=True)
    if options.login:
        user, password = options.login.split(":", 1)

        def authenticate(server, session, envelope, mechanism, data):
            if options.refuse_login:
                return AuthResult(success=False, handled=False, message=options.refuse_login)
            accepted = data.login.decode() == user and data.password.decode() == password
            # handled=False: aiosmtpd itself answers 535 to a refused login.
            return AuthResult(success=accepted, handled=False)

        # aiosmtpd counts only STARTTLS as TLS; a TLS port is encrypted from the start.
        smtp_options.update(authenticator=authenticate, auth_required=True,
                            auth_require_tls=options.security != "tls")

    controller = Controller(Capture(options.spool), hostname="127.0.0.1", port=options.port,
                            ssl_context=context if options.security == "tls" else None,
                            server_hostname="localhost", **smtp_options)
    controller.start()
    with open(os.path.join(options.spool, "ready"), "w"):
        pass
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    stop.wait()
    controller.stop()


if __name__ == "__main__":
    main()

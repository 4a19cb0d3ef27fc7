"""Runs one aiosmtpd server on loopback for the sending tests.

  python3 smtp_peer.py SPOOL [--security none|starttls|tls]
                       [--login USER:PASSWORD] [--refuse-login REPLY]
                       [--no-login-offer]

Accepted mail lands in SPOOL through smtp_capture.Capture. For STARTTLS
and TLS a certificate authority and a server certificate for 127.0.0.1
and localhost are made first with openssl, in SPOOL (ca.pem is the
authority the client must trust). With --login the server asks for that
login (AUTH PLAIN or LOGIN) before it takes mail; it offers the login only
over TLS, as real submission servers do; with --refuse-login every login
is answered with REPLY ("504 5.5.4 not now") instead. aiosmtpd lists AUTH
in its EHLO reply even without a login to take; with --no-login-offer the
reply lists none, as a server that takes mail without a login does. It listens on a
loopback port the kernel picks and writes its number to SPOOL/port once it
listens. SIGTERM stops it.
"""

import argparse
import os
import signal
import socket
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

from peer_process import announce_port
from smtp_capture import Capture, CaptureOfferingNoLogin, RecordingSMTP
from test_ca import make_certificates


class BoundController(Controller):
    """A controller on a socket bound before it starts: no other process can
    take the port between its choice and the bind, as with a port number
    chosen first and bound later. Its sessions keep the raw bytes of DATA."""

    def __init__(self, handler, listener, **kwargs):
        super().__init__(handler, hostname="127.0.0.1", port=listener.getsockname()[1], **kwargs)
        self.listener = listener

    def factory(self):
        return RecordingSMTP(self.handler, **self.SMTP_kwargs)

    def _create_server(self):
        return self.loop.create_server(self._factory_invoker, sock=self.listener, ssl=self.ssl_context)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("spool")
    parser.add_argument("--security", choices=["none", "starttls", "tls"], default="none")
    parser.add_argument("--login")
    parser.add_argument("--refuse-login")
    parser.add_argument("--no-login-offer", action="store_true")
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

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    handler = (CaptureOfferingNoLogin if options.no_login_offer else Capture)(options.spool)
    controller = BoundController(handler, listener,
                                 ssl_context=context if options.security == "tls" else None,
                                 server_hostname="localhost", **smtp_options)
    controller.start()
    announce_port(os.path.join(options.spool, "port"), listener.getsockname()[1])
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    stop.wait()
    controller.stop()


if __name__ == "__main__":
    main()

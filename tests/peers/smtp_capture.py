"""aiosmtpd handler for the sending tests: keeps every accepted message.

Used by smtp_peer.py, which runs the server. Each accepted message becomes two files in SPOOL, written before the server
answers 250, so a client that has seen the 250 finds them:
  msg-N.eml  the mail data exactly as received (CR LF kept, dots unstuffed)
  msg-N.env  the envelope: the MAIL FROM address, then one RCPT TO per line
Recipients whose address begins with "refuse" are answered with 550.
"""

import itertools
import os


class Capture:
    def __init__(self, spool):
        self.spool = spool
        self.numbers = itertools.count(1)

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("refuse"):
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        number = next(self.numbers)
        self._write("msg-%d.env" % number,
                    "\n".join([envelope.mail_from] + envelope.rcpt_tos).encode("utf-8"))
        self._write("msg-%d.eml" % number, envelope.original_content)
        return "250 OK queued as %d" % number

    def _write(self, name, data):
        temporary = os.path.join(self.spool, name + ".part")
        with open(temporary, "wb") as f:
            f.write(data)
        os.rename(temporary, os.path.join(self.spool, name))

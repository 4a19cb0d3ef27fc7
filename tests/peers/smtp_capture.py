"""aiosmtpd handler for the sending tests: keeps every accepted message.

Used by smtp_peer.py, which runs the server. Each accepted message becomes two files in SPOOL, written before the server
answers 250, so a client that has seen the 250 finds them:
  msg-N.eml  the mail data exactly as received (CR LF kept, dots unstuffed)
  msg-N.env  the envelope: the MAIL FROM address, then one RCPT TO per line
  msg-N.wire the bytes the client sent after DATA's 354, up to and with the end-of-data line, exactly as they came
             (dots still doubled, any line end as it was)
Every command's verb (EHLO, AUTH, MAIL, ...) is added to SPOOL/commands, one a line, before the server handles it, so a
client that has seen its answer finds it there, and a test can tell which commands never came.
Recipients whose address begins with "refuse" are answered with 550.
"""

import functools
import itertools
import os

from aiosmtpd.smtp import SMTP


class _RecordingReader:
    """Passes reads through to the connection's reader and keeps a copy of what they returned."""

    def __init__(self, reader):
        self._reader = reader
        self.received = bytearray()

    async def readuntil(self, separator=b"\n"):
        data = await self._reader.readuntil(separator)
        self.received += data
        return data

    async def read(self, n=-1):
        data = await self._reader.read(n)
        self.received += data
        return data


class RecordingSMTP(SMTP):
    """An aiosmtpd server that keeps the raw bytes of each DATA in self.wire_bytes for the handler and notes each
    command's verb in the handler's spool."""

    wire_bytes = b""

    def __init__(self, handler, **kwargs):
        super().__init__(handler, **kwargs)
        self._smtp_methods = {verb: self._noting(verb, method) for verb, method in self._smtp_methods.items()}

    def _noting(self, verb, method):
        @functools.wraps(method)  # HELP reads each command's syntax from its method
        async def noted(arg):
            self.event_handler.note_command(verb)
            return await method(arg)

        return noted

    async def smtp_DATA(self, arg):
        plain = self._reader
        self._reader = _RecordingReader(plain)
        try:
            # The handler runs inside, after the end of the data: what it sees is complete.
            self.wire_bytes = self._reader.received
            await super().smtp_DATA(arg)
        finally:
            self._reader = plain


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
        self._write("msg-%d.wire" % number, bytes(server.wire_bytes))
        self._write("msg-%d.eml" % number, envelope.original_content)
        return "250 OK queued as %d" % number

    def note_command(self, verb):
        with open(os.path.join(self.spool, "commands"), "a", encoding="ascii") as f:
            f.write(verb + "\n")

    def _write(self, name, data):
        temporary = os.path.join(self.spool, name + ".part")
        with open(temporary, "wb") as f:
            f.write(data)
        os.rename(temporary, os.path.join(self.spool, name))


class CaptureOfferingNoLogin(Capture):
    """A Capture whose server's EHLO reply lists no AUTH."""

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        session.host_name = hostname  # this form of the hook must set it itself
        return [line for line in responses if not line[4:].upper().startswith("AUTH")]

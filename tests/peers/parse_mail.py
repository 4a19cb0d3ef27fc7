"""Reads a mail as received (CR LF lines) with Python's e-mail parser and
its strict policy, and prints what a mail program would show: one line per
value, "name base64(UTF-8 text)". A mail the parser refuses gives
"error ..." alone.

  python3 parse_mail.py FILE
"""

import base64
import email
import email.policy
import email.utils
import sys


def show(name, value):
    print(name, base64.b64encode(str(value).encode("utf-8")).decode("ascii"))


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read().replace(b"\r\n", b"\n")  # as a mail program stores it
    try:
        mail = email.message_from_bytes(data, policy=email.policy.strict)
        values = {
            "from": str(mail["From"]),
            "fromName": mail["From"].addresses[0].display_name,
            "fromAddress": mail["From"].addresses[0].addr_spec,
            "to": ", ".join(a.addr_spec for a in mail["To"].addresses),
            "subject": str(mail["Subject"]),
            "organization": str(mail["Organization"] or ""),
            "date": str(mail["Date"]),
            "dateParses": "1" if email.utils.parsedate_to_datetime(str(mail["Date"])).tzinfo else "",
            "messageId": str(mail["Message-ID"]),
            "hasBcc": "1" if "Bcc" in mail else "",
            "contentType": mail.get_content_type(),
            "charset": mail.get_content_charset() or "",
            "transferEncoding": str(mail["Content-Transfer-Encoding"] or ""),
            "body": mail.get_content(),
        }
    except Exception as error:  # the test shows what the parser said
        show("error", "%s: %s" % (type(error).__name__, error))
        return
    for name, value in values.items():
        show(name, value)


main()

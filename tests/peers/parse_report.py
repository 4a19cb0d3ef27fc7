"""Reads an abuse report as received (CR LF lines) with Python's e-mail
parser and its strict policy (any defect is an error) and prints what an
abuse desk's program would find in it, one line per value:
"name base64(UTF-8 text)". A report the parser refuses gives "error ..."
alone.

  python3 parse_report.py FILE

Values: the report's header values (from, to, subject, date, messageId,
organization, reportNumber, mailer), contentType and reportType, the
parts' types (parts, part0 ...), readable (the first part's text) and
readableCharset,
fb.NAME for each field of the machine-readable part (a repeated field's
values a line each), and of the attached
spam: spamHeaders (its header names), spamSubject, spamText (its text
parts' decoded text, joined). defects lists every defect any header or
part reports; longestLine and eightBit describe the raw lines.
"""

import base64
import email
import email.policy
import sys


def show(name, value):
    print(name, base64.b64encode(str(value).encode("utf-8", "surrogateescape")).decode("ascii"))


def defects_of(message):
    found = [type(d).__name__ for d in message.defects]
    for name, value in message.items():
        found += ["%s: %s" % (name, type(d).__name__) for d in getattr(value, "defects", ())]
    for part in message.iter_parts() if message.is_multipart() else ():
        found += defects_of(part)
    if message.get_content_type() in ("message/rfc822", "message/feedback-report"):
        for inner in message.get_payload():
            found += defects_of(inner)
    return found


def text_of(message):
    texts = []
    for part in message.walk():
        if part.get_content_maintype() == "text":
            texts.append(part.get_content())
    return "\n".join(texts)


def main():
    with open(sys.argv[1], "rb") as f:
        raw = f.read()
    lines = raw.split(b"\r\n")
    data = raw.replace(b"\r\n", b"\n")  # as a mail program stores it
    try:
        mail = email.message_from_bytes(data, policy=email.policy.strict)
        values = {
            "from": str(mail["From"]),
            "to": ", ".join(a.addr_spec for a in mail["To"].addresses),
            "subject": str(mail["Subject"]),
            "date": str(mail["Date"]),
            "messageId": str(mail["Message-ID"]),
            "organization": "" if mail["Organization"] is None else "[%s]" % mail["Organization"],
            "reportNumber": str(mail["X-Report-No"] or ""),
            "mailer": str(mail["X-Mailer"] or ""),
            "contentType": mail.get_content_type(),
            "reportType": mail.get_param("report-type") or "",
        }
        parts = list(mail.iter_parts()) if mail.is_multipart() else []
        values["parts"] = len(parts)
        for i, part in enumerate(parts):
            values["part%d" % i] = part.get_content_type()
        if parts:
            values["readable"] = parts[0].get_content()
            values["readableCharset"] = parts[0].get_content_charset() or ""
        if len(parts) > 1 and parts[1].get_content_type() == "message/feedback-report":
            for name, value in parts[1].get_payload()[0].items():
                # A field that repeats (Reported-Uri) gives its values a line each.
                key = "fb." + name
                values[key] = values[key] + "\n" + str(value) if key in values else str(value)
        if len(parts) > 2 and parts[2].get_content_type() == "message/rfc822":
            spam = parts[2].get_payload()[0]
            values["spamHeaders"] = ",".join(spam.keys())
            values["spamSubject"] = str(spam["Subject"] or "")
            values["spamText"] = text_of(spam) if spam.get_content_maintype() in ("text", "multipart") else ""
        values["defects"] = "; ".join(defects_of(mail))
    except Exception as error:  # the test shows what the parser said
        show("error", "%s: %s" % (type(error).__name__, error))
        return
    values["longestLine"] = max(len(line) for line in lines)
    values["eightBit"] = "1" if any(b >= 0x80 for b in raw) else ""
    for name, value in values.items():
        show(name, value)


main()

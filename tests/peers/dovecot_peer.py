"""Runs Debian's Dovecot (dovecot-imapd) on loopback for the IMAP tests.

    python3 dovecot_peer.py FOLDER --user NAME --password SECRET
                            [--bulk COUNT] [--message FILE]... [--plain]

Everything it needs goes into FOLDER: a private configuration, a
passwd-file with the one test user, the certificates of the tests'
authority (FOLDER/ca.pem trusts the server, see test_ca) and the user's
Maildir:

    INBOX           empty
    Junk            the --message files, unread, with the \\Junk special use
    Spam            one of them
    Bulk            COUNT small generated messages (for long listings)
    Spam "quoted" Ünïcode & Ärger   one of them, in a folder whose name
                    needs quoting and modified UTF-7

Each message file is stored as it is, in cur/ under a name without
flags, so FOLDER/mail/<folder>/cur shows whether a client changed one
(\\Seen adds ",S" to the name).

Dovecot listens on 127.0.0.1 on two ports: IMAP with STARTTLS (required
before a login) and IMAPS. Their numbers go to FOLDER/imap-port and then
FOLDER/port, once Dovecot says it has started (and before them, its process group to
FOLDER/dovecot-group). With --plain it has no TLS at all: it offers no
STARTTLS, takes logins in plain text and listens on the IMAP port only,
which both files then name. The ports are taken free from
the kernel; should another program take one before Dovecot binds it,
Dovecot is started again on others. It runs as the user the tests run as;
as root, its unprivileged parts run as Debian's dovecot and dovenull users.
Its log goes to FOLDER/dovecot.log. SIGTERM stops it.
"""

import argparse
import base64
import grp
import os
import pwd
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time

from peer_process import announce_port
from test_ca import make_certificates

SPECIAL_NAME = 'Spam "quoted" Ünïcode & Ärger'
START_ATTEMPTS = 5


def modified_utf7(name):
    """A folder name as IMAP and Dovecot's Maildir++ folders write it (RFC 3501, 5.1.3)."""
    out, pending = [], []

    def flush():
        if pending:
            encoded = base64.b64encode("".join(pending).encode("utf-16-be")).decode().rstrip("=")
            out.append("&" + encoded.replace("/", ",") + "-")
            pending.clear()

    for ch in name:
        if 0x20 <= ord(ch) <= 0x7E:
            flush()
            out.append("&-" if ch == "&" else ch)
        else:
            pending.append(ch)
    flush()
    return "".join(out)


def make_maildir(root, folder, files, uid, gid):
    # Maildir++: INBOX is the root, other folders ".Name", with hierarchy
    # levels joined by "." on disk and by "/" as IMAP names.
    path = root if folder == "INBOX" else os.path.join(root, "." + modified_utf7(folder).replace("/", "."))
    for part in ("cur", "new", "tmp"):
        os.makedirs(os.path.join(path, part), exist_ok=True)
    for number, (name, data) in enumerate(files, start=1):
        with open(os.path.join(path, "cur", "1700000000.%06d_%s.vantrel:2," % (number, name)), "wb") as f:
            f.write(data)
    for directory, _, _ in os.walk(root):
        os.chown(directory, uid, gid)
        for entry in os.listdir(directory):
            os.chown(os.path.join(directory, entry), uid, gid)


def bulk_messages(count):
    for number in range(1, count + 1):
        yield ("bulk%d" % number,
               ("From: Sender %d <sender%d@example.net>\nTo: user@example.org\n"
                "Subject: Bulk message %d\nDate: Mon, 1 Jan 2024 10:00:00 +0000\n"
                "Message-ID: <bulk%d@example.net>\n\nBody of message %d.\n"
                % (number, number, number, number, number)).encode())


def free_ports(count):
    sockets = [socket.socket() for _ in range(count)]
    for s in sockets:
        s.bind(("127.0.0.1", 0))
    ports = [s.getsockname()[1] for s in sockets]
    for s in sockets:
        s.close()
    return ports


def write_configuration(folder, users, imap_port, imaps_port, plain):
    me = pwd.getpwuid(os.getuid()).pw_name
    group = grp.getgrgid(os.getgid()).gr_name
    # Dovecot runs its login and internal processes unprivileged; as root
    # it needs real users for that, which Debian's package makes.
    internal, login = ("dovecot", "dovenull") if os.getuid() == 0 else (me, me)
    # Plain: no TLS at all, no STARTTLS offered, logins taken in plain text
    # (port 0 turns the IMAPS listener off).
    tls, plaintext_auth = ("no", "no") if plain else ("required", "yes")
    if plain:
        imaps_port = 0
    config = f"""
base_dir = {folder}/run
state_dir = {folder}/state
instance_name = vantrel-test-{os.getpid()}
log_path = /dev/stderr
info_log_path = /dev/stderr
protocols = imap
listen = 127.0.0.1
ssl = {tls}
ssl_cert = <{folder}/server.pem
ssl_key = <{folder}/server.key
ssl_min_protocol = TLSv1.2
auth_mechanisms = plain login
disable_plaintext_auth = {plaintext_auth}
default_internal_user = {internal}
default_internal_group = {group if os.getuid() != 0 else "dovecot"}
default_login_user = {login}
first_valid_uid = 0
auth_failure_delay = 0
mail_location = maildir:{folder}/mail
passdb {{
  driver = passwd-file
  args = scheme=PLAIN username_format=%u {users}
}}
userdb {{
  driver = passwd-file
  args = username_format=%u {users}
}}
namespace inbox {{
  inbox = yes
  separator = /
  mailbox Junk {{
    special_use = \\Junk
  }}
}}
service imap-login {{
  chroot =
  inet_listener imap {{
    address = 127.0.0.1
    port = {imap_port}
  }}
  inet_listener imaps {{
    address = 127.0.0.1
    port = {imaps_port}
    ssl = yes
  }}
}}
service anvil {{
  chroot =
}}
"""
    path = os.path.join(folder, "dovecot.conf")
    with open(path, "w") as f:
        f.write(config)
    return path


def start_dovecot(config, log):
    """Dovecot in the foreground, once it says it has started; None when it ended first."""
    # In a process group of its own, so that stopping it stops every process
    # it made: its IMAP processes outlive their master and go on serving.
    process = subprocess.Popen(["/usr/sbin/dovecot", "-F", "-c", config],
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True, errors="replace",
                               start_new_session=True)
    for line in process.stderr:
        log.write(line)
        log.flush()
        if "starting up" in line:
            # The rest of its log is copied for as long as it runs.
            threading.Thread(target=lambda: shutil.copyfileobj(process.stderr, log), daemon=True).start()
            return process
    process.wait()
    return None


def stop_dovecot(dovecot):
    # At once, as a server that goes away does: its clients' connections
    # break wherever they are.
    try:
        os.killpg(dovecot.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    dovecot.wait()


def end_with_parent(dovecot):
    # A test that dies without stopping its peer must not leave Dovecot behind.
    parent = os.getppid()

    def watch():
        while os.getppid() == parent:
            time.sleep(0.2)
        stop_dovecot(dovecot)
        os._exit(0)

    threading.Thread(target=watch, daemon=True).start()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--bulk", type=int, default=0)
    parser.add_argument("--message", action="append", default=[])
    parser.add_argument("--plain", action="store_true")
    options = parser.parse_args()

    folder = os.path.abspath(options.folder)
    make_certificates(folder)
    # Dovecot gives no mail to root: as root, the user's mail belongs to nobody.
    uid, gid = (os.getuid(), os.getgid()) if os.getuid() != 0 else (pwd.getpwnam("nobody").pw_uid,
                                                                   grp.getgrnam("nogroup").gr_gid)
    users = os.path.join(folder, "users")
    with open(users, "w") as f:
        f.write(f"{options.user}:{{PLAIN}}{options.password}:{uid}:{gid}::{folder}::\n")

    messages = []
    for path in options.message:
        with open(path, "rb") as f:
            messages.append((os.path.splitext(os.path.basename(path))[0], f.read()))
    mail = os.path.join(folder, "mail")
    make_maildir(mail, "INBOX", [], uid, gid)
    make_maildir(mail, "Junk", messages, uid, gid)
    make_maildir(mail, "Spam", messages[:1], uid, gid)
    make_maildir(mail, "Bulk", bulk_messages(options.bulk), uid, gid)
    make_maildir(mail, SPECIAL_NAME, messages[:1], uid, gid)
    if os.getuid() == 0:
        # The mail processes, run as nobody, walk into the folder.
        os.chmod(folder, 0o755)

    dovecot = None
    log = open(os.path.join(folder, "dovecot.log"), "a", buffering=1)
    for _ in range(START_ATTEMPTS):
        imap_port, imaps_port = free_ports(2)
        dovecot = start_dovecot(write_configuration(folder, users, imap_port, imaps_port, options.plain), log)
        if dovecot:
            break
    if not dovecot:
        sys.exit("dovecot did not start")
    end_with_parent(dovecot)

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    # Dovecot leads its process group: the tests stop the whole group to play a
    # server that hangs.
    announce_port(os.path.join(folder, "dovecot-group"), dovecot.pid)
    announce_port(os.path.join(folder, "imap-port"), imap_port)
    announce_port(os.path.join(folder, "port"), imap_port if options.plain else imaps_port)
    threading.Thread(target=lambda: (dovecot.wait(), stop.set()), daemon=True).start()
    stop.wait()
    stop_dovecot(dovecot)


if __name__ == "__main__":
    main()

"""What the loopback peers of the tests share: they end with the test that
started them, and they tell it their port through a file once they listen."""

import os
import threading
import time


def exit_with_parent():
    # A test that dies without stopping its peer must not leave it behind.
    def watch(parent):
        while os.getppid() == parent:
            time.sleep(0.2)
        os._exit(0)

    threading.Thread(target=watch, args=(os.getppid(),), daemon=True).start()


def announce_port(port_file, port):
    # Written whole or not at all: the test reads it while it waits.
    temporary = port_file + ".part"
    with open(temporary, "w") as f:
        f.write(str(port))
    os.rename(temporary, port_file)

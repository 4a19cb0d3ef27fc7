#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need,
# and only those that are missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libwxgtk3.2-dev                 # the toolkit: wxBase, wxNet, wxXML, GTK windows, STC, HTML help
    libgtk-3-dev                    # GTK's own headers, for combo boxes with long lists
    libx11-dev                      # Xlib: the clipboard read with a bound
    libcurl4-openssl-dev            # SMTP submission (STARTTLS, TLS, login) and HTTP downloads
    libsecret-1-dev                 # mail passwords in the desktop keyring
    libpsl-dev publicsuffix         # the Public Suffix List: which mail hosts share a registered domain
    libidn2-dev                     # internationalised host names of a spam's links (IDNA2008)
    libgmime-3.0-dev                # MIME for the machine-readable abuse reports (ARF)
    nlohmann-json3-dev              # reading RDAP answers (JSON)
    libsqlite3-dev                  # the history of reports sent and the contact cache
    libgtest-dev libbenchmark-dev   # tests and benchmarks
    xvfb xauth                      # a display for the window tests
    openbox                         # a window manager: real frame sizes and decorations in window tests
    xclip                           # another program holding the clipboard in the paste tests
    python3-aiosmtpd                # the SMTP server the sending tests talk to
    dovecot-imapd                   # the IMAP server the mailbox tests read folders from
    openssl                         # the sending tests' certificate authority
    dbus-daemon gnome-keyring       # a private keyring for the password tests
    libsecret-tools                 # secret-tool: the tests look into that keyring
    clang libclang-rt-14-dev        # the fuzz targets: libFuzzer with AddressSanitizer and UBSan
    llvm                            # llvm-symbolizer: the fuzz targets' reports name files and lines
    python3-gi                      # a keyring that hangs, played on that bus for the password tests
    desktop-file-utils appstream    # the install test validates the desktop entry and its metadata
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# tests/platform/on_xvfb.sh TEST...: runs a test on a private X server of its own.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/../e2e" && pwd)/xvfb.sh"
require_tools Xvfb
start_xvfb
"$@"

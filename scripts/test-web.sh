#!/usr/bin/env bash
# The browser tests: builds the page and the desktop program it is compared
# with (scripts/web.sh), then plays the page in Debian's headless chromium
# (tests/web/game.test.mjs, and tests/web/phone.test.mjs on a phone's
# screen, on node's test runner). CB_CHROMIUM names another chromium than
# the one on PATH.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/web.sh test-setup
CB_PAGE=build-web/page CB_DESKTOP=build-web/native/cloudbreaker node --test tests/web/game.test.mjs tests/web/phone.test.mjs

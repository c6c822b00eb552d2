#!/usr/bin/env bash
# Installs what is missing, builds, and plays: ./play.sh [quib options]
set -u
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
exec "$QUIB_ROOT/build/app/quib" "$@"

#!/usr/bin/env bash
# The program and every module take the C++ runtime the same way: linked in (none of them
# loads libstdc++.so or libgcc_s.so, not even through a library it needs), or, in the
# sanitizer builds, all from the shared runtime.
#   runtime_linking.sh static|shared PROGRAM MODULE...
set -euo pipefail
way=$1
shift
status=0
for object in "$@"; do
  shared=$(ldd "$object" | grep -oE '(libstdc\+\+|libgcc_s)\.so[.0-9]*' | sort -u | tr '\n' ' ' || true)
  if [ "$way" = static ] && [ -n "$shared" ]; then
    echo "$(basename "$object"): loads ${shared}but the C++ runtime should be linked in"
    status=1
  elif [ "$way" = shared ] && [[ "$shared" != *libstdc++* ]]; then
    echo "$(basename "$object"): does not load libstdc++.so as the others do"
    status=1
  fi
done
[ $status -eq 0 ] && echo "runtime: the program and its $(($# - 1)) modules all take the C++ runtime $way"
exit $status

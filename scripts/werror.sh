# The one reading of BRELVAR_WERROR, sourced from the project's root by the
# scripts that configure a build (build.sh, sanitize.sh): 1 makes every
# compiler warning fail the build (.ci/run sets it); any other value, or
# none, leaves warnings as warnings. Sets `werror` to the value of
# -DBRELVAR_WARNINGS_AS_ERRORS (ON or OFF), which those scripts give on every
# configure, so that a folder once built for CI does not keep failing on
# warnings afterwards.
werror=OFF
if [ "${BRELVAR_WERROR:-}" = 1 ]; then
  werror=ON
fi

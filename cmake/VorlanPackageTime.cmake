# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE). Every file in the package carries
# one time: SOURCE_DATE_EPOCH where the caller set it, and otherwise the time of the commit that
# the package is built from. So the same commit gives the same package, byte for byte, wherever
# and whenever it is packed. (Outside a git checkout cpack takes the time of packing.)
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C "${CPACK_VORLAN_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE commit_time RESULT_VARIABLE status
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
    endif()
endif()

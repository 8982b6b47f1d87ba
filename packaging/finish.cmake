# Run by CPack on the staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS): what
# Debian's packaging tools would do, for every program and page that any folder installs.
# Manual pages and the changelog are compressed as Debian keeps them (gzip -9n: no name or
# time stamp), and programs lose the compiler's notes as well as their symbols.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS staged)
    if(file MATCHES "/share/man/[^/]+/[^/]+\\.[1-9]$" OR file MATCHES "/share/doc/[^/]+/changelog$")
        execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
    elseif(file MATCHES "/bin/[^/]+$")
        execute_process(
            COMMAND "${CPACK_EQUIPGEOM_STRIP}" --remove-section=.comment --remove-section=.note
                    "${file}"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()

# Settings shared by every target of our own, and the include folders that keep the layers apart.

option(VORLAN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# On in the tests' own build (scripts/test); a packager's compiler may warn where ours does not.
option(VORLAN_WERROR "Treat every compiler warning as an error" OFF)

get_filename_component(VORLAN_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# No path of this machine's source or build folder goes into what is compiled (the debug
# information, and the build ID made over it): the same commit builds the same program
# wherever it is checked out. Paths are told relative to the source folder, the build folder's
# as "build"; it is named last, so that it wins where it lies inside the source folder.
add_compile_options(-ffile-prefix-map=${VORLAN_SOURCE_ROOT}=.
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
# The resources' first format: later ones hold each file's time of change, here the time of the
# build that made the picture.
set(VORLAN_RCC_OPTIONS --format-version 1)

# Our own code: every warning.
function(vorlan_target_settings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                           $<$<BOOL:${VORLAN_WERROR}>:-Werror>)
    # Hardened as Debian builds its packages, where the build's own flags (a distribution's,
    # say) do not already choose: theirs stand, and nothing is defined twice.
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    set(given "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
    set(linking "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${config}}")
    if(NOT given MATCHES "-f(no-)?stack-protector")
        target_compile_options(${target} PRIVATE -fstack-protector-strong)
    endif()
    if(NOT given MATCHES "_FORTIFY_SOURCE")
        target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    endif()
    if(NOT linking MATCHES "-z,(no)?relro")
        target_link_options(${target} PRIVATE -Wl,-z,relro)
    endif()
    if(NOT linking MATCHES "-z,(now|lazy)")
        target_link_options(${target} PRIVATE -Wl,-z,now)
    endif()
    if(VORLAN_SANITIZE)
        target_compile_options(${target} PRIVATE
            -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# vorlan_include_root(TARGET FOLDER): the target and those that link it include the headers of
# FOLDER (relative to the repository) as "FOLDER/name.h". The include folder holds a link to
# FOLDER and nothing else, so no layer reaches another that it does not link: a form cannot
# include app/, nor the runtime a form.
function(vorlan_include_root target folder)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${VORLAN_SOURCE_ROOT}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()

# The compiler's warnings for the project's own code, as a target that its programs and libraries
# link; code built from elsewhere (GoogleTest's sources in a cross build) keeps its own.
add_library(keyloom_warnings INTERFACE)
if(MSVC)
    target_compile_options(keyloom_warnings INTERFACE /W4)
else()
    target_compile_options(keyloom_warnings INTERFACE -Wall -Wextra -Wpedantic)
endif()

# Links the warnings into every program and library of the directory and of those below it in
# this source tree. The top CMakeLists.txt calls it once, after adding every directory, so that
# a target added later gets them without asking.
function(keyloom_link_warnings directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            target_link_libraries(${target} PRIVATE keyloom_warnings)
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${subdirectory}" NORMALIZE inside)
        if(inside)
            keyloom_link_warnings(${subdirectory})
        endif()
    endforeach()
endfunction()

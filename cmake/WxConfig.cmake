# Imported targets for wxWidgets, taken from wx-config:
#   wx::base  - wxBase, wxNet and wxXML only (the display-free library)
#   wx::gui   - everything the windows need on top of that
# The toolkit's headers are added as system headers so that -Wall -Wextra
# report only the program's own code.

find_program(WX_CONFIG_EXECUTABLE NAMES wx-config REQUIRED)

function(vantrel_wx_target target components)
    execute_process(COMMAND ${WX_CONFIG_EXECUTABLE} --cxxflags ${components}
                    OUTPUT_VARIABLE cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${WX_CONFIG_EXECUTABLE} --libs ${components}
                    OUTPUT_VARIABLE libs OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(cxxflags UNIX_COMMAND "${cxxflags}")
    separate_arguments(libs UNIX_COMMAND "${libs}")

    set(includes "")
    set(options "")
    foreach(flag IN LISTS cxxflags)
        if(flag MATCHES "^-I(.*)")
            list(APPEND includes "${CMAKE_MATCH_1}")
        else()
            list(APPEND options "${flag}")
        endif()
    endforeach()

    add_library(${target} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${target} SYSTEM INTERFACE ${includes})
    target_compile_options(${target} INTERFACE ${options})
    target_link_libraries(${target} INTERFACE ${libs})
endfunction()

vantrel_wx_target(wx::base "base,net,xml")
vantrel_wx_target(wx::gui "std,stc,html,xml,net")

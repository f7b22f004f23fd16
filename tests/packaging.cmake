# Installation into a temporary prefix and the Debian package, as a user meets them.
add_test(NAME packaging_install
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/install_test.sh ${CMAKE_BINARY_DIR}
                 ${CMAKE_SOURCE_DIR})
set_tests_properties(packaging_install PROPERTIES LABELS packaging TIMEOUT 300
                     RUN_SERIAL ON)

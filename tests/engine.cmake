# The server frame and the object model, tested as a client meets them: fake engine plug-ins
# (one per engine's type library) are registered into a temporary registry and created by
# ProgID. The fakes live in their own folder, apart from the real plug-ins and their data; their
# source sits in tests/fake_engine/, outside every folder whose sources become a test program.
set(fake_engines_dir ${CMAKE_BINARY_DIR}/tests/fake_engines)
foreach(kind xml vlx)
  flexel_add_engine_plugin(fake_lexoro5${kind}
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fake_engine/fake_engine_plugin.cpp
    OUTPUT_DIRECTORY ${fake_engines_dir})
endforeach()
target_compile_definitions(fake_lexoro5vlx PRIVATE FLEXEL_FAKE_VLX)

flexel_add_test_dir(engine LIBS flexel_engine)
add_dependencies(test_engine fake_lexoro5xml fake_lexoro5vlx)
target_compile_definitions(test_engine PRIVATE
  FLEXEL_FAKE_XML_ENGINE="$<TARGET_FILE:fake_lexoro5xml>"
  FLEXEL_FAKE_VLX_ENGINE="$<TARGET_FILE:fake_lexoro5vlx>")
# The shipped XML plug-in and the registrar command of the CLI.
add_dependencies(test_engine lexoro5xml flexel)
target_compile_definitions(test_engine PRIVATE
  FLEXEL_XML_ENGINE="$<TARGET_FILE:lexoro5xml>" FLEXEL_CLI="$<TARGET_FILE:flexel>")

# The desktop program: search while typing in a 100,000-word list through the VLX engine.
if(TARGET flexel_desktop AND TARGET flexel_constructor)
  flexel_add_bench(bench_word_search SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/word_search_bench.cpp
    LIBS flexel_desktop flexel_constructor)
endif()

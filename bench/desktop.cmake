# The desktop program: search while typing in a 100,000-word list through the VLX engine.
flexel_add_bench(bench_word_search SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/word_search_bench.cpp
  LIBS flexel_desktop flexel_constructor)
# Keystroke Enter to page shown, through the windows and both page views.
if(FLEXEL_GUI)
  flexel_add_bench(bench_conjugation_view SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/conjugation_view_bench.cpp
    LIBS flexel_desktop_ui Qt6::Test)
endif()

# Analysis of inflected forms by the XML engine: the index of a large generated extension and
# many analyses after it.
flexel_add_bench(bench_morphology SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/morphology_bench.cpp
  LIBS flexel_xml)

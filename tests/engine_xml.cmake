# The XML engine as a library.
flexel_add_test_dir(engine_xml LIBS flexel_xml)

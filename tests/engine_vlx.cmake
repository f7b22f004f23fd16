# The VLX engine over files the constructor's compiler writes from test projects; the sample
# projects of data/ are opened as the build compiled them.
flexel_add_test_dir(engine_vlx LIBS flexel_vlx flexel_constructor)
add_dependencies(test_engine_vlx flexel_sample_vlx)

# The desktop program: its plain classes as text (GoogleTest), its windows with QtTest.
flexel_add_test_dir(desktop LIBS flexel_desktop)
if(FLEXEL_GUI)
  flexel_add_qt_tests(desktop_ui LIBS flexel_desktop_ui)
endif()

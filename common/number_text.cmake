tie_test(number_text_test SOURCES number_text_test.cc LIBS common)

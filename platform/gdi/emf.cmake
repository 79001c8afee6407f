# Enhanced metafiles: record writer and reader, metafile device context and player.
# Included from this folder's CMakeLists.txt after the platform_gdi target exists.
target_sources(platform_gdi PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/src/EmfWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/EmfReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/EmfRecordDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/EnhMetaFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/EmfPlayer.cpp)

nomra_test(emf_tests
  SOURCES
    tests/GdiTestUtil.cpp
    tests/EmfWriterTest.cpp
    tests/EmfReaderTest.cpp
    tests/EmfPlayTest.cpp
  LIBS platform_gdi platform_testsupport platform_framework)

nomra_fuzzer(fuzz_emf
  SOURCES fuzz/EmfFuzzer.cpp
  LIBS platform_gdi platform_framework)

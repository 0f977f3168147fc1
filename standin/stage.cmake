# Copies the stand-in's python modules into the box's python folder.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.py)
foreach(f ${files})
  configure_file(${SRC}/${f} ${DST}/${f} COPYONLY)
endforeach()

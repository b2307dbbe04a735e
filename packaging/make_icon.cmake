# cmake -DHEAD=vevo_head.svg -DTEMPLATE=icon.svg.in -DOUTPUT=vevo.svg -P make_icon.cmake
# Puts the game's own picture of Vevo's head into the icon's tile, so the icon
# follows the art when it changes.
file(READ "${HEAD}" head)
string(REGEX REPLACE "<\\?xml[^>]*\\?>" "" head "${head}")
# The head's own frame becomes a box inside the tile; its viewBox keeps it whole.
string(REGEX REPLACE "<svg [^>]*viewBox=\"([^\"]*)\"[^>]*>"
       "<svg x=\"40\" y=\"58\" width=\"432\" height=\"420\" viewBox=\"\\1\">" head "${head}")
string(STRIP "${head}" VEVO_ICON_HEAD)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)

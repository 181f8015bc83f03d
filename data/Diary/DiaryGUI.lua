-- The diary: the open book of GUI/Common/Book.lua with the diary's cover.
dofile("GUI/Common/Book.lua")
OpenBook("diary", "2D/Books/Diary.png")

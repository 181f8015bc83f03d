-- The recipe book: the open book of GUI/Common/Book.lua with the recipe book's cover.
dofile("GUI/Common/Book.lua")
OpenBook("recipies", "2D/Books/Recipes.png")

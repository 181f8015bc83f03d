-- One block a face, an animation of two frames and an object.
format = FORMAT or 'png'
quality = 50
static = { columns = 1, rows = 1, faces = { 'red.png', 'green.png', 'blue.png', 'red.png', 'green.png', 'blue.png' } }
animation_grid = { columns = 2, rows = 2 }
pick_grid = { columns = 4, rows = 4 }
animations = {
  { name = 'anim', frames = {
      { { face = 1, blocks = { {0, 0, picture = 'blue.png'}, {1, 1, picture = 'red.png'} }, picks = { {0, 0}, {3, 3} } },
        { face = 4, blocks = { {1, 0, picture = 'green.png'} }, picks = { {2, 1} } } },
      {},
  } },
  { name = 'ob', frames = { { { face = 5, blocks = { {0, 1, picture = 'green.png'} } } } } },
}

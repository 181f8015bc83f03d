-- Faces of 16 x 16 pixels cut 2 x 2, no animation.
format = FORMAT or 'jpeg'
static = { columns = 2, rows = 2, faces = { 'big.png', 'big.png', 'big.png', 'big.png', 'big.png', 'big.png' } }
